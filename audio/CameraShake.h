// CameraShake.h — shakes the camera it sits on for explosions, fading the shake to nothing and
// putting the camera back where it started.
#pragma once

#include "engine/core/Engine.h"

namespace propbox {

class CameraShake : public engine::Component {
public:
    float shakeDuration = 0, shakePower = 0, shakeFadeTime = 0;
    engine::Vector3 originPos{};
    static inline engine::Handle<CameraShake> Instance;

    void Awake() override { Instance = this; }
    void Shake(float duration, float power);
    void LateUpdate() override;
    double NextFrameNeeded() const override { return shakeDuration > 0 ? 0 : kNoFrameNeeded; }
};

}  // namespace propbox
