// Purchases.h — the app's front to the store: sells "no ads" and, once bought, records it and
// takes every ad off the screen. One purchase runs at a time; a failed or cancelled one changes
// nothing; a pending one is granted when the store later lists the product as owned (asked at
// start and each time the app comes back to the foreground).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/OwnedAction.h"
#include "services/PurchaseStore.h"

namespace propbox {

class Purchases : public engine::Component {
    PROPBOX_TYPE_NAME(Purchases)
public:
    static inline engine::Handle<Purchases> instance;
    static Purchases* Instance() { return instance.Get(); }

    std::string removeAdsProduct = "remove_ads";   // authored
    std::unique_ptr<PurchaseStore> store;          // authored

    bool Busy() const { return busy_; }
    std::string RemoveAdsPrice() const;
    // Buys "no ads". `done` runs once with the outcome (a failure at once when a purchase is
    // already running or there is no store).
    // `done` hears the outcome while its owner lives; the purchase itself is granted either way.
    void BuyRemoveAds(engine::Owned<void(const PurchaseResult&)> done);

    void Awake() override;
    void Start() override;   // what the account already owns counts as bought
    void OnApplicationPause(bool paused) override;
    // Asks the store what the account owns and grants "no ads" when it is among them.
    void RestoreOwned();
    void OnDestroy() override;

    // Records "no ads" and hides and drops the banner.
    static void GrantNoAds(engine::Engine& e);

private:
    bool busy_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace propbox
