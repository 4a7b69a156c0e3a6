// ExplosionFx.h — the minesweeper's loss effect: on OnLoseLevel the explosion sound, particles
// at the tapped mine, a heavy haptic when vibration is on and a camera shake, then after a
// while the cracked-screen picture with the sound of breaking glass.
#pragma once

#include <any>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/world/ParticleSystem.h"

namespace propbox {

class CameraShake;

class ExplosionFx : public engine::Component {
public:
    engine::Handle<CameraShake> cameraShake;                // authored
    engine::Handle<engine::ParticleSystem> explosionPartical;   // authored
    engine::Handle<engine::SceneObject> brokenScene;        // authored
    engine::AudioClipPtr glassAudio;                        // authored
    float timeToShowBrokenScreen = 0.6f;                    // authored

    void Start() override;
    void OnDestroy() override;

private:
    void OnLoseLevel(std::any);
    engine::Routine ShowBrokenScreen(float seconds);
    engine::RoutineHandle pending_;
};

}  // namespace propbox
