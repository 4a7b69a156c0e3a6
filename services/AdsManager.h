// AdsManager.h — the one front through which every screen asks for an advertisement. Callers
// pass a placement and a continuation and carry on inside it: an interstitial's completion
// runs exactly once (at once when no ad is shown), a rewarded video's action only on reward.
#pragma once

#include <functional>
#include <string>

#include "core/TypeName.h"
#include "engine/core/Engine.h"

namespace propbox {

class AdsManager : public engine::Component {
    PROPBOX_TYPE_NAME(AdsManager)
public:
    static inline engine::Handle<AdsManager> instance;
    static AdsManager* Instance() { return instance.Get(); }

    bool doneAdsInterval = true;
    bool isDebug = false;          // no interstitials; rewarded requests succeed at once
    bool isAdsShowing = false;
    static inline std::function<void()> actionRewarded;
    static inline std::function<void()> actionFullAds;
    static inline std::string forceAdsPosition;
    static inline std::string rewardAdsPosition;

    void ShowAdUnit(std::function<void()> actionDone, const std::string& position,
                    std::function<void()> hasAd = nullptr, bool ignore_ads_interval = false);
    void ShowRewardVideo(std::function<void()> actionDone, const std::string& position);
    void SetDone();
    bool IsDone() const;
    bool IsNoAds() const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace propbox
