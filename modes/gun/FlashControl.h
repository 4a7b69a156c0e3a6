// FlashControl.h — the torch as a plain light: kept in the state of `isFlash`, flipped by
// Flash(). Asks for the camera permission before its first frame.
#pragma once

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/devices/Devices.h"

namespace propbox {

class FlashControl : public engine::Component {
    PROPBOX_TYPE_NAME(FlashControl)
public:
    engine::CameraDevice* device = nullptr;
    bool isFlash = false;

    void Start() override;
    void Flash();
    void Request();   // asks for the permission and ignores the answer
};

}  // namespace propbox
