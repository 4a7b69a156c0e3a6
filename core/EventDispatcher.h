// EventDispatcher.h — the process-wide game event bus. Handlers take one untyped argument and
// are identified by owner plus function, so a component removes exactly what it registered;
// a handler whose owner is gone is never called, and is dropped at the next post.
// A post calls the handlers registered when it began, in registration order; a handler's
// failure is not caught and stops the post.
#pragma once

#include <any>
#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/EventID.h"
#include "engine/core/Engine.h"

namespace propbox {

class EventHandler {
public:
    EventHandler() = default;
    // A member function of `owner`: identity is the owner and the member.
    template <class C>
    EventHandler(C* owner, void (C::*method)(std::any))
        : owner_(owner), alive_(Alive(owner)), fn_([owner, method](std::any a) { (owner->*method)(std::move(a)); }) {
        static_assert(std::is_base_of_v<engine::Object, C>, "a handler's owner is a scene object or component");
        static_assert(sizeof(method) <= sizeof(key_), "member pointer too large");
        std::memcpy(key_.data(), &method, sizeof(method));
    }
    // Any callable, identified by the owner and a name the owner chooses.
    EventHandler(const engine::Object* owner, const std::string& name, std::function<void(std::any)> fn)
        : owner_(owner), alive_(Alive(owner)), name_(name), fn_(std::move(fn)) {}

    bool operator==(const EventHandler& o) const { return owner_ == o.owner_ && key_ == o.key_ && name_ == o.name_; }
    // Calls the handler while its owner lives.
    void operator()(const std::any& a) const { if (fn_ && alive_) fn_(a); }
    const void* Owner() const { return owner_; }
    bool OwnerAlive() const { return bool(alive_); }

private:
    static engine::Handle<engine::Object> Alive(const engine::Object* o) {
        return engine::Handle<engine::Object>(const_cast<engine::Object*>(o));
    }
    const void* owner_ = nullptr;
    engine::Handle<engine::Object> alive_;
    std::array<unsigned char, 16> key_{};
    std::string name_;
    std::function<void(std::any)> fn_;
};

class EventDispatcher : public engine::Component {
public:
    // The bus, created on first use on a new scene object "Singleton - EventDispatcher".
    static EventDispatcher* Instance();
    static bool HasInstance() { return bool(s_instance); }

    void RegisterListener(EventID id, EventHandler callback);
    void RemoveListener(EventID id, const EventHandler& callback);
    void PostEvent(EventID id, const std::any& param = {});
    void ClearAllListener() { _listeners.clear(); }

    bool HasKey(EventID id) const { return _listeners.count(id) != 0; }
    size_t ListenerCount(EventID id) const {
        auto it = _listeners.find(id);
        return it == _listeners.end() ? 0 : it->second.size();
    }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<EventDispatcher> s_instance;
    // Shared so that a post can keep the list it started with (handlers may register or
    // remove handlers) in a reused snapshot, without copying a handler.
    std::map<EventID, std::vector<std::shared_ptr<const EventHandler>>> _listeners;
    // One per nested post; a deque, so a deeper post never moves the snapshot of an outer one.
    std::deque<std::vector<std::shared_ptr<const EventHandler>>> snapshots_;
    size_t posting_ = 0;
};

// Shortcuts callable from any component; the component argument is only for symmetry.
namespace EventDispatcherExtension {
inline void RegisterListener(const engine::Component&, EventID id, EventHandler cb) {
    if (auto* bus = EventDispatcher::Instance()) bus->RegisterListener(id, std::move(cb));
}
inline void RemoveListener(const engine::Component&, EventID id, const EventHandler& cb) {
    if (auto* bus = EventDispatcher::Instance()) bus->RemoveListener(id, cb);
}
inline void PostEvent(const engine::Component&, EventID id, const std::any& param) {
    if (auto* bus = EventDispatcher::Instance()) bus->PostEvent(id, param);
}
inline void PostEvent(const engine::Component& c, EventID id) { PostEvent(c, id, std::any{}); }
}  // namespace EventDispatcherExtension

}  // namespace propbox
