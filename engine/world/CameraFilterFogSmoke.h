// CameraFilterFogSmoke.h — slow banks of fog or smoke drifting sideways across the camera's
// view over a grey wash, each breathing in and out.
#pragma once

#include "engine/world/CameraFilter.h"

namespace engine {

class CameraFilterFogSmoke : public CameraFilter {
public:
    int banks = 14;
    float drift = 0.03f;    // sideways speed, view heights per second (the sign is the direction)

    CameraFilterFogSmoke() {
        color = {0.72f, 0.75f, 0.8f, 1};
        washColor = {0.55f, 0.58f, 0.63f, 0.22f};
    }
    OverlayStyle Style() const override { return OverlayStyle::SoftDots; }

protected:
    int Capacity() const override { return banks; }
    void Respawn(OverlayElement& e, Random& random, bool anywhere) override;
    void Step(OverlayElement& e, float dt) override;
};

}  // namespace engine
