/*
 * Delivers game events to the handlers registered under each event's number. One dispatcher serves
 * the whole process, made on demand by Instance and guarded by Awake and OnDestroy. A post first
 * drops handlers of dead owners, then calls a snapshot of the list, so handlers may register,
 * remove or post again meanwhile.
 */
#include "core/EventDispatcher.h"

#include <algorithm>

namespace propbox {

// The switch has no default, so a compiler can warn when a new event lacks a name; numbers outside
// the enum fall through to "Unknown".
const char* EventName(EventID id) {
    switch (id) {
        case EventID::None: return "None";
        case EventID::OnWinLevel: return "OnWinLevel";
        case EventID::OnLoseLevel: return "OnLoseLevel";
        case EventID::OnFlagged: return "OnFlagged";
        case EventID::OnUnflagged: return "OnUnflagged";
        case EventID::OnGameLoad: return "OnGameLoad";
        case EventID::OnGenerateBoard: return "OnGenerateBoard";
        case EventID::OnSwitch: return "OnSwitch";
        case EventID::OnNewRecord: return "OnNewRecord";
        case EventID::OnFirstWinLastLevel: return "OnFirstWinLastLevel";
        case EventID::OnExplodeBomb: return "OnExplodeBomb";
        case EventID::DeactiveBombScene: return "DeactiveBombScene";
        case EventID::ShowHint: return "ShowHint";
        case EventID::Tutorial: return "Tutorial";
        case EventID::InstantiateBomb: return "InstantiateBomb";
        case EventID::ActiveBomb: return "ActiveBomb";
        case EventID::InitBomb: return "InitBomb";
        case EventID::SaberSelect: return "SaberSelect";
        case EventID::SaberBGSelect: return "SaberBGSelect";
        case EventID::ChangeLanguge: return "ChangeLanguge";
    }
    return "Unknown";
}

EventDispatcher* EventDispatcher::Instance() {
    if (!s_instance) {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        // Callers must expect null while no engine exists.
        if (!e) return nullptr;
        engine::SceneObject& o = e->CreateObject("EventDispatcher");
        s_instance = &o.AddComponent<EventDispatcher>();
        o.SetName("Singleton - EventDispatcher");
    }
    return s_instance.Get();
}

void EventDispatcher::Awake() {
    // A second dispatcher destroys its whole scene object, not just itself, and the first stays in
    // use.
    if (s_instance && s_instance.Get() != this) {
        engine::Destroy(GetSceneObject());
        return;
    }
    s_instance = this;
}

void EventDispatcher::OnDestroy() {
    // A duplicate being destroyed must not clear the live instance.
    if (s_instance.Get() == this) {
        _listeners.clear();
        s_instance.Reset();
    }
}

// Duplicates are kept: a handler registered twice is called twice per post and needs two removals.
void EventDispatcher::RegisterListener(EventID id, EventHandler callback) {
    _listeners[id].push_back(std::make_shared<const EventHandler>(std::move(callback)));
}

void EventDispatcher::RemoveListener(EventID id, const EventHandler& callback) {
    engine::Log::Debug("delete event listener {0}", EventName(id));
    auto it = _listeners.find(id);
    if (it == _listeners.end()) return;
    auto& list = it->second;
    // Searches from the back, so the latest equal registration goes first: removing A from A, B, A
    // leaves A, B.
    for (auto h = list.rbegin(); h != list.rend(); ++h) {
        if (**h == callback) {
            // A reverse iterator's base lies one past its element, hence the step before
            // converting.
            list.erase(std::next(h).base());
            return;
        }
    }
}

void EventDispatcher::PostEvent(EventID id, const std::any& param) {
    auto it = _listeners.find(id);
    if (it == _listeners.end()) return;
    if (it->second.empty()) {
        _listeners.erase(it);
        return;
    }
    // Handlers of owners that are gone are dropped before the post.
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& h) { return !h->OwnerAlive(); }), list.end());
    // Handlers may register or remove handlers; this post keeps the list it started with.
    if (snapshots_.size() <= posting_) snapshots_.emplace_back();
    // The depth picks the snapshot: an outer post uses 0, a post made by one of its handlers uses
    // 1.
    std::vector<std::shared_ptr<const EventHandler>>& snapshot = snapshots_[posting_];
    snapshot.assign(it->second.begin(), it->second.end());
    ++posting_;
    // Runs on an exception too, so a failing handler cannot leave the depth raised.
    struct Leave {
        EventDispatcher& d;
        ~Leave() { d.snapshots_[--d.posting_].clear(); }   // keeps its capacity
    } leave{*this};
    // A handler removed during the post is still called, unless its owner has died by then.
    for (size_t i = 0; i < snapshot.size(); ++i) (*snapshot[i])(param);
}

}  // namespace propbox
