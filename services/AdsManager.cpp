#include "services/AdsManager.h"

namespace propbox {

void AdsManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(GetSceneObject());
        return;
    }
    instance = this;
    GetSceneObject().GetEngine().KeepAcrossLoads(GetSceneObject());
}

void AdsManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

bool AdsManager::IsDone() const { return GetSceneObject().GetEngine().Prefs().GetInt("done_ads", 0) == 1; }
bool AdsManager::IsNoAds() const { return GetSceneObject().GetEngine().Prefs().GetInt("Noads", 0) != 0; }

void AdsManager::SetDone() {
    auto& prefs = GetSceneObject().GetEngine().Prefs();
    if (prefs.GetInt("done_ads", 0) != 1) {
        prefs.SetInt("done_ads", 1);
        prefs.Save();
    }
}

void AdsManager::ShowAdUnit(std::function<void()> actionDone, const std::string& position,
                            std::function<void()>, bool ignore_ads_interval) {
    forceAdsPosition = position;
    if (isDebug || !IsDone()) {
        engine::Log::Error("check_noads_{0}", IsNoAds());
        if (actionDone) actionDone();
        return;
    }
    if (!ignore_ads_interval && !doneAdsInterval) {
        if (actionDone) actionDone();
        return;
    }
    // No ad network is connected yet: the flow goes on without an ad.
    if (actionDone) actionDone();
}

void AdsManager::ShowRewardVideo(std::function<void()> actionDone, const std::string& position) {
    rewardAdsPosition = position;
    if (isDebug) {
        if (actionDone) actionDone();
        return;
    }
    engine::Log::Warning("No rewarded video is ready for {0}", position);
}

}  // namespace propbox
