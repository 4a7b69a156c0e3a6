// SecondNetworkAdsManager.h — the second ad network: a bottom banner kept loaded, and the
// fallback interstitial the ad front uses when its own has none ready, under a pause of its
// own. The banner's paid impressions go to analytics and attribution.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/OwnedAction.h"
#include "services/AdNetwork.h"

namespace propbox {

class SecondNetworkAdsManager : public engine::Component {
    PROPBOX_TYPE_NAME(SecondNetworkAdsManager)
public:
    static inline engine::Handle<SecondNetworkAdsManager> instance;
    static SecondNetworkAdsManager* Instance() { return instance.Get(); }

    static constexpr const char* kAdapterName = "PropboxHouseAdapter";   // sent as "ad_platform"
    static constexpr const char* kMediationType = "propbox_second_network";
    static constexpr const char* kKeyword = "toy-props";

    bool doneAdsInterval = true;
    engine::Handle<engine::SceneObject> bannerWrapper;
    bool isBannerShowing = false;
    bool isDebug = false;          // ShowBanner does nothing
    static inline engine::OwnedAction actionFullAds;   // bound to the object that asked
    int32_t interstitialRetryAttempt = 0;
    int32_t bannerRetryAttempt = 0;

    // Authored: the network and the unit identifiers.
    engine::Handle<AdNetwork> network;
    std::string interstitialUnitId;
    std::string bannerUnitId;

    void LoadBannerAds();
    void ShowAdInter(engine::OwnedAction action);   // the action runs exactly once
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void SetAdsInterval();
    void LoadInterstitialAd();

    FullScreenAd* interstitialAd() const { return interstitial_.get(); }
    BannerAd* bannerViewAd() const { return banner_.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnInterstitialOver();
    void OnBannerPaid(const AdInfo& info);

    std::unique_ptr<FullScreenAd> interstitial_;
    std::unique_ptr<BannerAd> banner_;
    engine::RoutineHandle pause_;
    bool interstitialClicked_ = false;   // the call to action was followed: its destination wins
};

}  // namespace propbox
