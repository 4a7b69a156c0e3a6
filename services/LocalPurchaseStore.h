// LocalPurchaseStore.h — the desktop's stand-in for a store: the price text, how long the store
// takes and how every purchase ends (bought, failed or cancelled) come from the settings file,
// in the manner of the house-ad network. It owns nothing from earlier launches; what was bought
// is kept by the app's own records.
#pragma once

#include "engine/core/Engine.h"
#include "services/PurchaseStore.h"
#include "services/ServiceSettings.h"

namespace propbox {

class LocalPurchaseStore : public PurchaseStore {
public:
    // Results are delivered by routines of `host` (none once it is gone).
    LocalPurchaseStore(engine::Component& host, PurchaseSettings settings);

    std::string PriceText(const std::string& productId) const override;
    void Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> done) override;
    void QueryOwned(std::function<void(const std::vector<std::string>&)> done) override;

    const PurchaseSettings& Settings() const { return settings_; }

private:
    engine::Handle<engine::Component> host_;
    PurchaseSettings settings_;
};

}  // namespace propbox
