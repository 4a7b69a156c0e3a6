// OwnedAction.h — a continuation bound to the object that asked for it. Whatever keeps an action
// for later and may outlive the asker (an ad front, the tween engine, the event bus, a store's
// answer) takes an OwnedAction: it runs only while its owner lives and is dropped unrun once the
// owner is destroyed, with its scene or alone. There is no conversion from a bare callable.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

template <class Signature> class Owned;

// An action with arguments (`Owned<void(int)>`); OwnedAction below is the common `void()` one.
template <class... Args>
class Owned<void(Args...)> {
public:
    Owned() = default;
    Owned(const Object& owner, std::function<void(Args...)> action)
        : owner_(const_cast<Object&>(owner)), action_(std::move(action)) {}

    // Runs the action if one is held and its owner lives; true when it ran.
    bool operator()(Args... args) const {
        if (!action_ || !owner_) return false;
        action_(std::forward<Args>(args)...);
        return true;
    }
    // An action is held, whether or not its owner still lives (a keeper's "busy" flag).
    bool Held() const { return bool(action_); }
    explicit operator bool() const { return Held(); }
    bool OwnerAlive() const { return bool(owner_); }
    const Object* Owner() const { return owner_.Get(); }
    void Reset() { owner_.Reset(); action_ = nullptr; }

private:
    Handle<Object> owner_;
    std::function<void(Args...)> action_;
};

using OwnedAction = Owned<void()>;

// Takes the held action out of `slot` (leaving it empty) and runs it if its owner lives.
inline bool RunOnce(OwnedAction& slot) {
    OwnedAction a = std::exchange(slot, OwnedAction{});
    return a();
}

}  // namespace engine
