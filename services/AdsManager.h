// AdsManager.h — the one front through which every screen asks for an advertisement: an
// interstitial's completion runs exactly once (at once when no ad is shown), a rewarded action
// only on reward. Keeps both ads loaded with a capped back-off and paces interstitials.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/OwnedAction.h"
#include "services/AdNetwork.h"
#include "services/ServiceSettings.h"

namespace propbox {

class AdsManager : public engine::Component {
    PROPBOX_TYPE_NAME(AdsManager)
public:
    static inline engine::Handle<AdsManager> instance;
    static AdsManager* Instance() { return instance.Get(); }

    static constexpr const char* kAdPlatform = "PropboxMediation";   // sent as "ad_platform"
    static constexpr const char* kMediationType = "propbox_mediation";

    bool doneAdsInterval = true;
    float waitRewarded = 0.2f;     // real seconds between the reward and its action
    // The continuations waiting for the ad on screen, each bound to the object that asked.
    static inline engine::OwnedAction actionRewarded;
    static inline engine::OwnedAction actionFullAds;
    static inline std::string forceAdsPosition;
    static inline std::string rewardAdsPosition;
    bool isDebug = false;          // no interstitials; rewarded requests succeed at once
    bool isAdsShowing = false;
    int32_t interstitialRetryAttempt = 0;
    int32_t rewardedRetryAttempt = 0;

    AdPacing pacing;   // authored: when interstitials are held back

    // Authored: the network and the account's values.
    engine::Handle<AdNetwork> network;
    std::string sdkKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;

    // `actionDone` runs once the interstitial is over (at once when none is shown), unless its
    // owner has gone meanwhile or the user followed the ad's call to action elsewhere.
    void ShowAdUnit(engine::OwnedAction actionDone, const std::string& position,
                    std::function<void()> hasAd = nullptr, bool ignore_ads_interval = false);
    // `actionDone` runs only on a reward, while its owner lives.
    void ShowRewardVideo(engine::OwnedAction actionDone, const std::string& position);
    // A main action in a mode (a shot, a lit saber, a dug cell): interstitials may follow, from
    // this launch on; it also counts as a real stay on the page it happened on.
    void SetDone();
    bool IsDone() const;   // a main action happened in this launch
    // Whether a page's back, shown at `pageShownAt` (unscaled seconds), has earned an
    // interstitial: a main action since then, or a stay of `pacing.leastStaySeconds`.
    bool StayedLongEnough(double pageShownAt) const;
    // The app started, or an app-open ad was on screen, too recently for an interstitial.
    bool InQuietTime() const;
    // A page's way out ("back…" or "Home") asked by a page the user has hardly stayed on.
    bool LeavesTooSoon(const engine::OwnedAction& leaving, const std::string& position) const;
    bool IsNoAds() const;
    bool CheckInternet() const;

    void LoadInterstitial();
    void LoadFullAds() { LoadInterstitial(); }
    void LoadRewardedAd();
    void TryInitAndRequestAd();   // starts the network if needed and online, then loads both
    void SetAdsInterval();        // starts a new pause between interstitials
    void CheckResetAdsInterval();
    void ShowMRECs() {}
    void HideMRECs() {}
    static void ShowMessage(const std::string& msg);

    bool IsInitialized() const { return initialized_; }
    FullScreenAd* Interstitial() const { return interstitial_.get(); }
    FullScreenAd* Rewarded() const { return rewarded_.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void StartSdk();
    void OnSdkInitialized();
    void OnInterstitialOver();
    void OnRewardedOver();
    void OnRewardReceived();
    void ReportImpression(const AdInfo& info);
    engine::Routine GrantReward(engine::OwnedAction action);

    std::unique_ptr<FullScreenAd> interstitial_, rewarded_;
    engine::RoutineHandle pause_;
    bool initialized_ = false, starting_ = false;
    bool doneThisLaunch_ = false;
    double startedAt_ = 0, lastMainAction_ = -1e18;
    // The user followed the call to action of the interstitial on screen: its destination wins
    // over the continuation of the page that asked for the ad.
    bool interstitialClicked_ = false;
};

// Runs a continuation, logging a failure instead of letting it escape.
void RunAction(const std::function<void()>& action);
// Runs an owned continuation if its owner lives, logging a failure instead of letting it escape.
void RunAction(const engine::OwnedAction& action);

}  // namespace propbox
