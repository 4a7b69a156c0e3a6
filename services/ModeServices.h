// ModeServices.h — the one null-safe way from a mode to the app's managers and services: event
// bus, sounds, ads (a missing ad front runs interstitial continuations at once and grants no
// reward), banner and medium rectangle, records and assets, preferences, remote settings and
// analytics events. Every call does nothing (or the safe thing) when its manager is absent.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioType.h"
#include "core/EventDispatcher.h"
#include "data/DataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/OwnedAction.h"

namespace propbox {

class AudioManager;
class DataBombUser;
class DataManager;
class GameManager;
class PoolManager;
class ScreenBase;
class UIManager;

struct ModeServices {
    static void Listen(EventID id, EventHandler handler);
    static void Unlisten(EventID id, const EventHandler& handler);   // no bus: nothing to do
    static void Post(EventID id, const std::any& param = {});

    static void PlaySound(AudioType type);
    static void PlaySound(const engine::AudioClipPtr& clip);

    // Interstitial: `actionDone` runs at most once — when the ad front reports completion, or at
    // once when there is no ad front — and only while `owner` (the object that asks) lives; it
    // is dropped when the owner goes first or the user leaves through the ad's call to action.
    static void ShowAdUnit(const engine::Object& owner, std::function<void()> actionDone, const std::string& placement);
    // Rewarded video: `reward` runs only when the ad front reports a reward, while `owner` lives.
    static void ShowRewardVideo(const engine::Object& owner, std::function<void()> reward, const std::string& placement);
    static void SetDone();            // a first main action in a mode: interstitials may follow
    static void LoadBannerAds();
    static void ShowMRECs();
    static void HideMRECs();
    // The flag that keeps the app-open ad away while the app returns from its own dialogs.
    static void SetResumeFromAds(bool on);
    static bool ResumeFromAds();
    // A full-screen ad covers the app now (game clocks stop under it).
    static bool AdOnScreen();

    static DataManager* Store();
    static DataBombUser* Settings();
    template <class T> static T* Data();
    template <class T> static T* Asset();

    static int GetPref(const std::string& key, int fallback = 0);
    static void SetPref(const std::string& key, int value);
    static bool HasPref(const std::string& key);

    // The remote "ads_interval_hint" setting: the holder's value, else its cached value, else 25.
    static int HintIntervalSetting();

    // An analytics event with text parameters, handed to the analytics front.
    static void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params);

    // ---- the shell's pages, which a mode reaches without naming them

    enum class Banner { Reload, Keep };
    // Leaves the shown screens for the main menu, after the interstitial `placement` (at once
    // when it is empty) that `page` asks for on its way out; with Banner::Reload the banner is
    // asked for again on the way. In a scene without the menu, loads the main scene, which
    // opens on it.
    static void BackToMenu(const engine::Object& page, const std::string& placement, Banner banner = Banner::Reload);
    // The way back from `page` to `list`, its mode's own list, or to the page that opened it when
    // another one did (the collection of every prop).
    static void ShowWayBack(ScreenBase& page, const std::string& list);
    // Opens the app's settings popup over whatever is shown.
    static void ShowSettings();

    // ---- the app's managers, for what the calls above do not cover: a mode reaches them here
    // and nowhere else. Each is nullptr when its manager is absent (none is made on the way).

    static UIManager* Pages();
    static AudioManager* Audio();
    static PoolManager* Pools();
    static GameManager* Game();
    // The ad front's view of the network: false without an ad front.
    static bool Offline();
    // "No ads" is bought: false without an ad front.
    static bool NoAdsBought();
};

template <class T> T* ModeServices::Data() {
    DataManager* dm = Store();
    return dm ? dm->template GetData<T>() : nullptr;
}

template <class T> T* ModeServices::Asset() {
    DataManager* dm = Store();
    return dm ? dm->template GetAsset<T>() : nullptr;
}

}  // namespace propbox
