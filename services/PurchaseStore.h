// PurchaseStore.h — the platform's store of in-app purchases, behind one interface: a phone's
// billing service, or on the desktop the local stand-in. Results come back on the main thread,
// exactly once per request.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace propbox {

// Pending: the store took the order but the payment clears later (cash, a parent's approval);
// the product then shows up among the owned ones.
enum class PurchaseOutcome { Purchased, Failed, Cancelled, Pending };

struct PurchaseResult {
    PurchaseOutcome outcome = PurchaseOutcome::Failed;
    std::string message;   // why a purchase failed, in the store's words (may be empty)
};

class PurchaseStore {
public:
    virtual ~PurchaseStore() = default;
    // The product's price as the store shows it ("€1.99"); empty while it is not known.
    virtual std::string PriceText(const std::string& productId) const = 0;
    // Starts the store's purchase flow; `done` runs once with how it ended.
    virtual void Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> done) = 0;
    // The products the user's account already owns (a reinstall keeps what was bought, and a
    // pending payment that cleared appears here).
    virtual void QueryOwned(std::function<void(const std::vector<std::string>&)> done) = 0;
};

}  // namespace propbox
