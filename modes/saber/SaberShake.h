// SaberShake.h — turns a shake of the phone (the accelerometer past 2.24 g in the screen's
// plane; on the desktop the S key or a fast mouse flick) or a fast drag of the finger that holds
// the press area into a swing of the lit saber on the saber screen.
#pragma once

#include <array>

#include "core/TypeName.h"
#include "engine/core/Engine.h"

namespace propbox {

class ScreenSaberSimulation;
class SaberFire;
class DataSaberUser;

class SaberShake : public engine::Component {
    PROPBOX_TYPE_NAME(SaberShake)
public:
    static constexpr float kDragWindow = 0.06f;   // seconds of finger travel a drag's speed is taken over

    engine::Handle<ScreenSaberSimulation> screenSaberSimulation;   // authored
    engine::Handle<SaberFire> saberFire;                           // authored
    engine::Handle<DataSaberUser> dataUser;                        // its shake switch turns the shake off

    void Start() override;
    void Update() override;
    // Reads a real accelerometer every frame; drags and the desktop's made-up shakes are input.
    double NextFrameNeeded() const override;

private:
    struct Sample { engine::Vector2 at; double time = 0; };
    void ForgetDrag() { count_ = 0; }
    std::array<Sample, 8> samples_{};
    int next_ = 0, count_ = 0;
};

}  // namespace propbox
