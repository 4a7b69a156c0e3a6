// DestroyAfter.h — destroys its scene object once `seconds` of game time have passed.
#pragma once

#include "engine/core/Engine.h"

namespace propbox {

class DestroyAfter : public engine::Component {
public:
    float seconds = 1;
    void Update() override {
        seconds -= engine::Time::DeltaTime();
        if (seconds <= 0 && !GetSceneObject().IsDestroying()) engine::Destroy(GetSceneObject());
    }
};

}  // namespace propbox
