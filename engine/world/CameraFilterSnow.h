// CameraFilterSnow.h — snowflakes drifting down over the camera's view, swaying in the wind.
#pragma once

#include "engine/world/CameraFilter.h"

namespace engine {

class CameraFilterSnow : public CameraFilter {
public:
    int flakes = 120;
    float fallSpeed = 0.12f;   // view heights per second
    float wind = 0.02f;        // sideways drift, view heights per second

    CameraFilterSnow() { color = {1, 1, 1, 1}; }
    OverlayStyle Style() const override { return OverlayStyle::SoftDots; }

protected:
    int Capacity() const override { return flakes; }
    void Respawn(OverlayElement& e, Random& random, bool anywhere) override;
    void Step(OverlayElement& e, float dt) override;
};

}  // namespace engine
