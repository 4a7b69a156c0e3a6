// BackKey.h — where the back key (Escape, a phone's back) goes: to the topmost taker. Overlays
// (ads, the consent question, the offline notice) come before the pages of the screen managers;
// within a layer the taker added last is asked first. The first that takes the key ends it.
#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace propbox {

class BackKey {
public:
    enum class Layer { Page, Overlay };
    using Taker = std::function<bool()>;   // true: the key was used (or swallowed)

    static int Add(Layer layer, Taker take);   // an id for Remove
    static void Remove(int id);
    // Asks the takers for one press; true when one took it.
    static bool Route();
    // Presses `button` as a tap would when it is shown and interactable; true when it ran.
    static bool PressIfShown(engine::Button* button);
};

// Routes the back key once a frame; every scene has one (the scene scaffold makes it).
class BackKeyRouter : public engine::Component {
public:
    void Update() override;
    double NextFrameNeeded() const override { return kNoFrameNeeded; }   // answers the back key
};

// Keeps a taker registered while its component is enabled.
class BackKeyTaker {
public:
    void TakeBackKey(BackKey::Layer layer, BackKey::Taker take) {
        StopTakingBackKey();
        id_ = BackKey::Add(layer, std::move(take));
    }
    void StopTakingBackKey() {
        if (id_) BackKey::Remove(id_);
        id_ = 0;
    }
    ~BackKeyTaker() { StopTakingBackKey(); }

private:
    int id_ = 0;
};

}  // namespace propbox
