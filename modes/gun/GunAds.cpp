/*
 * Forwards each advertisement call to the manager singleton behind it and copes with a missing
 * one, so callers need no checks.
 */
#include "modes/gun/GunAds.h"

#include "services/AdsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/SecondNetworkAdsManager.h"

namespace propbox::GunAds {

void ShowAdUnit(std::function<void()> done, const std::string& placement) {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowAdUnit(std::move(done), placement, nullptr, false);
        return;
    }
    // Without a manager the callback still runs, at once, so a caller that waits for it to
    // continue is not left hanging.
    if (done) done();
}

void ShowRewardVideo(std::function<void()> reward, const std::string& placement) {
    // Here a missing manager drops the callback, because running it would grant the reward without
    // a video.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardVideo(std::move(reward), placement);
    else engine::Log::Warning("No ad front: the rewarded video for \"{0}\" is not shown", placement);
}

void SetDone() {
    if (AdsManager* ads = AdsManager::Instance()) ads->SetDone();
}

void LoadBannerAds() {
    if (SecondNetworkAdsManager* banner = SecondNetworkAdsManager::Instance()) banner->LoadBannerAds();
}

void ShowMRECs() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowMRECs();
}

void HideMRECs() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideMRECs();
}

void SetResumeFromAds(bool on) { AppOpenAdManager::ResumeFromAds = on; }
bool ResumeFromAds() { return AppOpenAdManager::ResumeFromAds; }

}  // namespace propbox::GunAds
