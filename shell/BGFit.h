// BGFit.h — scales a background sprite to the camera's visible world, every frame.
#pragma once

#include "engine/core/Engine.h"

namespace propbox {

class BGFit : public engine::Component {
public:
    float offsetWidth = 2;    // world size of the sprite at scale 1
    float offsetHeight = 4;

    void Start() override { Fit(); }
    void Update() override { Fit(); }
    double NextFrameNeeded() const override { return kNoFrameNeeded; }   // follows the screen's size
    void Fit();
};

}  // namespace propbox
