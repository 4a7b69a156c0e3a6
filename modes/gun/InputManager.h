// InputManager.h — the touch state the older gun screens and the bottle shooter share: whether a
// fire touch is down and where it was, the low-pass state of the accelerometer, and the gun
// player the screens fire through. It has no per-frame work of its own; the home screens switch
// its object off and the in-game screens switch it on.
#pragma once

#include "core/MonoSingleton.h"
#include "engine/core/Engine.h"

namespace propbox {

class Player;

class InputManager : public MonoSingleton<InputManager> {
    PROPBOX_TYPE_NAME(InputManager)
public:
    engine::Handle<Player> player;
    bool isDown = false;
    float accelerometerUpdateInterval = 1.0f / 60.0f;
    float lowPassKernelWidthInSeconds = 1.0f;
    float shakeDetectionThreshold = 2.0f;   // squared before the first frame
    float lowPassFilterFactor = 0;
    engine::Vector3 lowPassValue{};
    bool IsGetInput = true;
    engine::Vector3 mousePos{};

    void SetActive(bool on) { GetSceneObject().SetActive(on); }
    void Start() override;
};

}  // namespace propbox
