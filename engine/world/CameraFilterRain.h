// CameraFilterRain.h — falling rain streaks over the camera's view with a slight slant and a
// darkening wash.
#pragma once

#include "engine/world/CameraFilter.h"

namespace engine {

class CameraFilterRain : public CameraFilter {
public:
    int drops = 160;
    float fallSpeed = 2.4f;   // view heights per second
    float slant = 0.2f;       // sideways speed per fall speed

    CameraFilterRain() {
        color = {0.78f, 0.84f, 0.95f, 1};
        washColor = {0.04f, 0.06f, 0.1f, 0.25f};
    }
    OverlayStyle Style() const override { return OverlayStyle::Streaks; }

protected:
    int Capacity() const override { return drops; }
    void Respawn(OverlayElement& e, Random& random, bool anywhere) override;
};

}  // namespace engine
