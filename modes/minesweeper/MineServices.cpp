/*
 * Puts the event bus, sound, ads, saved data, preferences, remote settings and analytics behind
 * short calls that look their service up each time. When a service is absent, most calls do
 * nothing or return null, false or the given fallback, so callers need no checks before calling
 * but must test returned pointers.
 */
#include "modes/minesweeper/MineServices.h"

#include "audio/AudioManager.h"
#include "data/DataBombUser.h"
#include "data/DataManager.h"
#include "modes/minesweeper/BestTimeData.h"
#include "modes/minesweeper/MinesweeperMode.h"
#include "modes/minesweeper/PlayableMode.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/RemoteConfigControl.h"

namespace propbox {

void MineServices::Listen(EventID id, EventHandler handler) {
    if (auto* bus = EventDispatcher::Instance()) bus->RegisterListener(id, std::move(handler));
}

void MineServices::Unlisten(EventID id, const EventHandler& handler) {
    if (EventDispatcher::HasInstance()) EventDispatcher::Instance()->RemoveListener(id, handler);
}

void MineServices::Post(EventID id, const std::any& param) {
    if (auto* bus = EventDispatcher::Instance()) bus->PostEvent(id, param);
}

void MineServices::PlaySound(AudioType type) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(type, false);
}

void MineServices::PlaySound(const engine::AudioClipPtr& clip) {
    if (clip && AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(clip, false);
}

void MineServices::ShowAdUnit(std::function<void()> actionDone, const std::string& placement) {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowAdUnit(std::move(actionDone), placement);
        return;
    }
    // Without an ads manager the action runs at once, so a flow waiting on the ad still continues.
    // The test is needed because calling an empty std::function throws.
    if (actionDone) actionDone();
}

void MineServices::HideMRECs() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideMRECs();
}

void MineServices::ShowRewardVideo(std::function<void()> reward, const std::string& placement) {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowRewardVideo(std::move(reward), placement);
        return;
    }
    // Unlike ShowAdUnit, the callback is not run here: no video means no reward.
    engine::Log::Warning("No ad front: the rewarded video {0} is not shown", placement);
}

namespace {
DataManager* Store() { return DataManager::HasInstance() ? DataManager::Instance() : nullptr; }
}  // namespace

DataBombUser* MineServices::Settings() { return Store() ? Store()->GetData<DataBombUser>() : nullptr; }
BestTimeData* MineServices::BestTimes() { return Store() ? Store()->GetData<BestTimeData>() : nullptr; }
PlayableMode* MineServices::Playable() { return Store() ? Store()->GetData<PlayableMode>() : nullptr; }
const MinesweeperMode* MineServices::Catalogue() { return Store() ? Store()->GetAsset<MinesweeperMode>() : nullptr; }

int MineServices::GetPref(const std::string& key, int fallback) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    // The fallback also answers when no engine is current.
    return e ? e->Prefs().GetInt(key, fallback) : fallback;
}

void MineServices::SetPref(const std::string& key, int value) {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->Prefs().SetInt(key, value);
}

bool MineServices::HasPref(const std::string& key) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e && e->Prefs().HasKey(key);
}

int MineServices::HintIntervalSetting() {
    // The remote value wins whenever its control exists; the stored preference, with 25 as its
    // fallback, is read only without it.
    if (const RemoteConfigControl* rc = RemoteConfigControl::Instance()) return rc->ads_interval_hint;
    return GetPref("ads_interval_hint", 25);
}

void MineServices::LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params) {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (!analytics) return;
    // Starts as an empty object, so an event without parameters sends {} and not null. A repeated
    // key keeps its first place but takes the last value: a=1, b=2, a=3 gives a=3, b=2.
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [k, v] : params) p[k] = v;
    analytics->LogEvent(name, p);
}

}  // namespace propbox
