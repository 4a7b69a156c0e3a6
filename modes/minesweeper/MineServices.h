// MineServices.h — the minesweeper's null-safe ways to the app's managers: event bus, sounds,
// ads (a missing ad front runs interstitial continuations at once and grants no reward),
// records and the mode catalogue, preferences, and analytics events.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioType.h"
#include "core/EventDispatcher.h"
#include "engine/audio/AudioClip.h"

namespace propbox {

class BestTimeData;
class DataBombUser;
class MinesweeperMode;
class PlayableMode;

struct MineServices {
    static void Listen(EventID id, EventHandler handler);
    static void Unlisten(EventID id, const EventHandler& handler);   // no bus: nothing to do
    static void Post(EventID id, const std::any& param = {});

    static void PlaySound(AudioType type);
    static void PlaySound(const engine::AudioClipPtr& clip);

    static void ShowAdUnit(std::function<void()> actionDone, const std::string& placement);
    static void HideMRECs();
    static void ShowRewardVideo(std::function<void()> reward, const std::string& placement);

    static DataBombUser* Settings();
    static BestTimeData* BestTimes();
    static PlayableMode* Playable();
    static const MinesweeperMode* Catalogue();

    static int GetPref(const std::string& key, int fallback = 0);
    static void SetPref(const std::string& key, int value);
    static bool HasPref(const std::string& key);

    // The remote "ads_interval_hint" setting: the holder's value, else its cached value, else 25.
    static int HintIntervalSetting();

    // An analytics event with text parameters, handed to the analytics front.
    static void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params);
};

}  // namespace propbox
