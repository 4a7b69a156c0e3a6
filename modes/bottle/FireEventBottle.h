// FireEventBottle.h — a pointer receiver for the bottle shooter's touch areas: the game's fire
// button (a press fires and holds automatic fire, the release lets go) and the home's display
// gun (a press fires a demo shot).
#pragma once

#include <functional>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace propbox {

class FireEventBottle : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    PROPBOX_TYPE_NAME(FireEventBottle)
public:
    std::function<void()> onDown, onUp;   // authored

    void OnPointerDown(engine::PointerEventData&) override {
        if (onDown) onDown();
    }
    void OnPointerUp(engine::PointerEventData&) override {
        if (onUp) onUp();
    }
};

}  // namespace propbox
