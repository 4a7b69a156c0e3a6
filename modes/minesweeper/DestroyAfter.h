// DestroyAfter.h — destroys its scene object once `seconds` of game time have passed.
#pragma once

#include <algorithm>

#include "engine/core/Engine.h"

namespace propbox {

class DestroyAfter : public engine::Component {
public:
    float seconds = 1;
    double NextFrameNeeded() const override {
        const float scale = GetSceneObject().GetEngine().GetTime().timeScale;
        return scale > 0 ? std::max(0.0, double(seconds) / double(scale)) : kNoFrameNeeded;
    }
    void Update() override {
        seconds -= engine::Time::DeltaTime();
        if (seconds <= 0 && !GetSceneObject().IsDestroying()) engine::Destroy(GetSceneObject());
    }
};

}  // namespace propbox
