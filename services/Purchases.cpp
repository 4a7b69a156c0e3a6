/*
 * Brings the store's answers into the recorded "no ads" state. Two paths end in GrantNoAds: a
 * purchase that BuyRemoveAds sees through, and RestoreOwned finding the product among the owned
 * ones, at start and on each return to the foreground. A store answer may outlive the component,
 * so both callbacks carry a weak pointer to alive_ and test it before they touch a member.
 */
#include "services/Purchases.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "services/NoAds.h"
#include "services/SecondNetworkAdsManager.h"

namespace propbox {

void Purchases::Awake() { instance = this; }

void Purchases::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void Purchases::Start() { RestoreOwned(); }

void Purchases::OnApplicationPause(bool paused) {
    if (!paused) RestoreOwned();
}

void Purchases::RestoreOwned() {
    if (!store) return;
    std::weak_ptr<int> alive = alive_;
    store->QueryOwned([this, alive](const std::vector<std::string>& owned) {
        if (alive.expired()) return;
        // A purchase already recorded is skipped; otherwise each resume would record it again and
        // drop the banner again.
        if (std::find(owned.begin(), owned.end(), removeAdsProduct) != owned.end() &&
            !NoAds::Bought(GetSceneObject().GetEngine()))
            GrantNoAds(GetSceneObject().GetEngine());
    });
}

std::string Purchases::RemoveAdsPrice() const { return store ? store->PriceText(removeAdsProduct) : std::string(); }

void Purchases::BuyRemoveAds(engine::Owned<void(const PurchaseResult&)> done) {
    auto fail = [&](const char* why) { done({PurchaseOutcome::Failed, why}); };
    if (!store) return fail("there is no store on this device");
    if (busy_) return fail("a purchase is already running");
    busy_ = true;
    std::weak_ptr<int> alive = alive_;
    store->Purchase(removeAdsProduct, [this, alive, done = std::move(done)](const PurchaseResult& r) {
        if (alive.expired()) return;
        // Cleared before done runs, so a handler that reads Busy() or starts another purchase is
        // not turned away.
        busy_ = false;
        switch (r.outcome) {
            case PurchaseOutcome::Purchased:
                engine::Log::Info("Store: \"no ads\" bought");
                GrantNoAds(GetSceneObject().GetEngine());
                break;
            case PurchaseOutcome::Cancelled: engine::Log::Info("Store: the purchase of \"no ads\" was cancelled"); break;
            case PurchaseOutcome::Pending: engine::Log::Info("Store: the purchase of \"no ads\" waits for its payment"); break;
            case PurchaseOutcome::Failed:
                engine::Log::Warning("Store: the purchase of \"no ads\" failed ({0})", r.message);
                break;
        }
        done(r);
    });
}

void Purchases::GrantNoAds(engine::Engine& e) {
    // Recorded first: loading and showing the banner both test NoAds::Bought, so a retry still
    // waiting cannot bring it back.
    NoAds::Record(e);
    if (SecondNetworkAdsManager* banner = SecondNetworkAdsManager::Instance()) {
        banner->HideBanner();
        banner->DestroyBanner();
    }
}

}  // namespace propbox
