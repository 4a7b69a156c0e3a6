// GunAds.h — the advertisement calls of the gun simulator in one place: interstitials and
// rewarded videos through the ad front, the banner and medium-rectangle requests, and the flag
// that keeps an app-open ad from showing while the app returns from its own dialogs.
#pragma once

#include <functional>
#include <string>

namespace propbox::GunAds {

// Interstitial: `done` runs exactly once — when the ad front reports completion, or at once
// when there is no ad front.
void ShowAdUnit(std::function<void()> done, const std::string& placement);
// Rewarded video: `reward` runs only when the ad front reports a reward.
void ShowRewardVideo(std::function<void()> reward, const std::string& placement);
void SetDone();
void LoadBannerAds();
void ShowMRECs();
void HideMRECs();
void SetResumeFromAds(bool on);
bool ResumeFromAds();

}  // namespace propbox::GunAds
