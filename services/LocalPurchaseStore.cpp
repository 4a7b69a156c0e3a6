/*
 * Simulates a store that sells one product, with price, delay and outcome taken from the settings.
 * Purchase settles the result at once but delivers it later through the host, while QueryOwned
 * answers within the call.
 */
#include "services/LocalPurchaseStore.h"

#include "core/FrameWorkUtility.h"
#include "engine/core/Log.h"

namespace propbox {

LocalPurchaseStore::LocalPurchaseStore(engine::Component& host, PurchaseSettings settings)
    : host_(&host), settings_(std::move(settings)) {}

std::string LocalPurchaseStore::PriceText(const std::string& productId) const {
    return productId == settings_.removeAdsProduct ? settings_.priceText : std::string();
}

void LocalPurchaseStore::Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> done) {
    PurchaseResult result;
    // An unknown product fails whatever outcome is configured, yet its answer takes the same delay
    // as a real one.
    if (productId != settings_.removeAdsProduct) {
        result.outcome = PurchaseOutcome::Failed;
        result.message = "the store sells no such product";
    } else {
        result.outcome = settings_.outcome;
        if (result.outcome == PurchaseOutcome::Failed) result.message = settings_.failureMessage;
    }
    // The handle is empty once the host is destroyed; then `done` is never called.
    engine::Component* host = host_.Get();
    if (!host) {
        engine::Log::Error("Store: no host to answer the purchase of {0}", productId);
        return;
    }
    FrameWorkUtility::InRealSeconds(*host, float(settings_.seconds), [done = std::move(done), result] {
        if (done) done(result);
    });
}

void LocalPurchaseStore::QueryOwned(std::function<void(const std::vector<std::string>&)> done) {
    if (done) done({});
}

}  // namespace propbox
