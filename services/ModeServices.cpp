/*
 * Forwards a mode's calls to whichever managers exist at that moment: a manager is looked up again
 * on each call, and an absent one turns the call into a no-op, a null pointer or a fallback value.
 * The calls for leaving a page build on each other: BackToMenu hands a continuation to ShowAdUnit,
 * which passes it to the ad front or runs it at once, and that continuation asks for the banner
 * and then shows the menu or loads its scene.
 */
#include "services/ModeServices.h"

#include "audio/AudioManager.h"
#include "audio/PoolManager.h"
#include "core/GameManager.h"
#include "data/DataBombUser.h"
#include "data/DataManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/HouseAdView.h"
#include "services/RemoteConfigControl.h"
#include "services/SecondNetworkAdsManager.h"
#include "ui/ScreenBase.h"
#include "ui/UIManager.h"

namespace propbox {

void ModeServices::Listen(EventID id, EventHandler handler) {
    if (auto* bus = EventDispatcher::Instance()) bus->RegisterListener(id, std::move(handler));
}

void ModeServices::Unlisten(EventID id, const EventHandler& handler) {
    if (EventDispatcher::HasInstance()) EventDispatcher::Instance()->RemoveListener(id, handler);
}

void ModeServices::Post(EventID id, const std::any& param) {
    if (auto* bus = EventDispatcher::Instance()) bus->PostEvent(id, param);
}

void ModeServices::PlaySound(AudioType type) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(type, false);
}

void ModeServices::PlaySound(const engine::AudioClipPtr& clip) {
    if (clip && AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(clip, false);
}


void ModeServices::ShowAdUnit(const engine::Object& owner, std::function<void()> actionDone, const std::string& placement) {
    // Bound to its owner before the branch, so the direct run below obeys the same owner check as
    // a run by the ad front.
    engine::OwnedAction action(owner, std::move(actionDone));
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowAdUnit(std::move(action), placement);
        return;
    }
    action();
}

void ModeServices::HideMRECs() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideMRECs();
}

void ModeServices::ShowRewardVideo(const engine::Object& owner, std::function<void()> reward, const std::string& placement) {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowRewardVideo(engine::OwnedAction(owner, std::move(reward)), placement);
        return;
    }
    // Unlike an interstitial's continuation, the reward is dropped here: running it would pay out
    // for a video that was not shown.
    engine::Log::Warning("No ad front: the rewarded video {0} is not shown", placement);
}

void ModeServices::SetDone() {
    if (AdsManager* ads = AdsManager::Instance()) ads->SetDone();
}

void ModeServices::LoadBannerAds() {
    if (SecondNetworkAdsManager* banner = SecondNetworkAdsManager::Instance()) banner->LoadBannerAds();
}

void ModeServices::ShowMRECs() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowMRECs();
}

void ModeServices::SetResumeFromAds(bool on) { AppOpenAdManager::ResumeFromAds = on; }
bool ModeServices::ResumeFromAds() { return AppOpenAdManager::ResumeFromAds; }
bool ModeServices::AdOnScreen() { return HouseAdView::FullScreenShown() > 0; }

DataManager* ModeServices::Store() { return DataManager::HasInstance() ? DataManager::Instance() : nullptr; }
DataBombUser* ModeServices::Settings() { return Data<DataBombUser>(); }

int ModeServices::GetPref(const std::string& key, int fallback) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->Prefs().GetInt(key, fallback) : fallback;
}

void ModeServices::SetPref(const std::string& key, int value) {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->Prefs().SetInt(key, value);
}

bool ModeServices::HasPref(const std::string& key) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e && e->Prefs().HasKey(key);
}

int ModeServices::HintIntervalSetting() {
    if (const RemoteConfigControl* rc = RemoteConfigControl::Instance()) return rc->ads_interval_hint;
    // The stored preference is read only without a RemoteConfigControl: a cached 40 then gives 40,
    // while a missing key or a missing engine gives 25.
    return GetPref("ads_interval_hint", 25);
}

namespace {
constexpr const char* kMenu = "ScreenSelectMode";
constexpr const char* kSettings = "PopupSetting";
constexpr const char* kMenuScene = "MainScene";

void ShowMenu() {
    UIManager* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
    // Without pages, or where the menu is not among them, the scene load takes over; with no
    // engine either, nothing happens.
    if (!ui || !ui->FindScreen(kMenu)) {
        if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->LoadScene(kMenuScene);
        return;
    }
    // The menu is left out, so one that is already showing is not hidden first; handles whose
    // screen is gone are skipped.
    for (auto& [name, h] : ui->dicScreens)
        if (ScreenBase* s = h.Get(); s && s->isShowing && name != kMenu) s->OnHide();
    ui->ShowScreen(kMenu);
}
}  // namespace

void ModeServices::ShowWayBack(ScreenBase& page, const std::string& list) {
    UIManager* ui = Pages();
    if (!ui) return;
    // Copied before the clear, which makes returnTo good for one trip: opened from page A, the
    // first way back shows A and the next one shows the list, unless returnTo is set again.
    const std::string target = page.returnTo.empty() ? list : page.returnTo;
    page.returnTo.clear();
    ui->ShowScreen(target);
}

void ModeServices::BackToMenu(const engine::Object& page, const std::string& placement, Banner banner) {
    // Captures only the banner choice, by value, as it may run after this call has returned. The
    // page serves as owner alone: if it goes before the ad ends, the move to the menu is dropped
    // too. With an empty placement no owner is checked.
    auto back = [banner] {
        if (banner == Banner::Reload) LoadBannerAds();
        ShowMenu();
    };
    if (placement.empty()) back();
    else ShowAdUnit(page, back, placement);
}

void ModeServices::ShowSettings() {
    if (UIManager::HasInstance()) UIManager::Instance()->ShowPopup(kSettings);
}

UIManager* ModeServices::Pages() { return UIManager::HasInstance() ? UIManager::Instance() : nullptr; }
AudioManager* ModeServices::Audio() { return AudioManager::HasInstance() ? AudioManager::Instance() : nullptr; }
PoolManager* ModeServices::Pools() { return PoolManager::HasInstance() ? PoolManager::Instance() : nullptr; }
GameManager* ModeServices::Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

bool ModeServices::Offline() {
    AdsManager* ads = AdsManager::Instance();
    return ads && !ads->CheckInternet();
}

bool ModeServices::NoAdsBought() {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsNoAds();
}

void ModeServices::LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params) {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (!analytics) return;
    // Starts as an object, so empty params give {} and not null. Keys keep the order given; a
    // repeated key keeps its first place and takes the last value: a=1, b=2, a=3 becomes a=3, b=2.
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [k, v] : params) p[k] = v;
    analytics->LogEvent(name, p);
}

}  // namespace propbox
