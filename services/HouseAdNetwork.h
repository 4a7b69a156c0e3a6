// HouseAdNetwork.h — Propbox's own ad network: full-screen cross-promotions of the app's modes
// (interstitial, rewarded, app-open) and a bottom banner, on a kept canvas above the pages.
// Fill rate, latency and display failures come from HouseAdSettings.
#pragma once

#include <memory>
#include <string>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "services/AdNetwork.h"
#include "services/ServiceSettings.h"

namespace propbox {

struct HouseCreative;

class HouseAdNetwork : public AdNetwork {
    PROPBOX_TYPE_NAME(HouseAdNetwork)
public:
    HouseAdSettings settings;

    void Initialize(const std::string& sdkKey, const std::string& userId, std::function<void()> done) override;
    bool IsInitialized() const override { return initialized_; }
    std::unique_ptr<FullScreenAd> CreateFullScreenAd(AdFormat format, const std::string& unitId) override;
    std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId) override;
    std::string NetworkName() const override { return "PropboxHouseAds"; }

    // A kept object "HouseAds" with its canvas and this network, created when none exists.
    static HouseAdNetwork& Ensure(engine::Engine& e, const HouseAdSettings& settings);

    void Awake() override;

    // ---- for the ad units
    // Runs `f` on the main thread at the start of the next frame, unless `alive` has expired.
    void Deliver(std::weak_ptr<void> alive, std::function<void()> f);
    bool Draw(double chance);   // true with probability `chance`
    const HouseCreative& NextCreative();

private:
    bool initialized_ = false;
    engine::Random random_{0x5EEDAD5ull};
    size_t nextCreative_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace propbox
