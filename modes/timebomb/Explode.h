// Explode.h — the explosion effect of a bomb: the screen flashes white (within the
// photosensitivity cap), a pooled blast throws a fireball, fire, debris and smoke where the
// bomb was, the screen shakes hard and the bomb is gone; after `timeToShowBrokenScene` the
// cracked screen covers everything and the glass sound plays. The bomb's reset (InitBomb)
// brings the bomb back.
//
// Its own bomb sets it off (BombSetup calls Play in the frame of the explosion), so that an
// explosion frame allocates nothing once the pool is warm; the OnExplodeBomb event is still
// posted for anyone else.
#pragma once

#include <any>
#include <vector>

#include "core/TypeName.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/world/ParticleSystem.h"
#include "ui/FlashGuard.h"

namespace propbox {

namespace TimeBomb { class BombSetup; }
class BombBlast;

class Explode : public engine::Component {
    PROPBOX_TYPE_NAME(Explode)
public:
    engine::Handle<engine::ParticleSystem> explodeParticle;   // the burst now playing, or authored
    float timeToShowBrokenScene = 1.1f;                       // authored, seconds
    engine::AudioClipPtr brokenAudio;
    const engine::Prefab* blastPrefab = nullptr;              // authored: the pooled burst
    engine::Handle<engine::RectTransform> blastPoint;         // authored: the bomb's picture
    engine::Handle<engine::Image> screenFlash;                // authored: white over the whole screen
    std::vector<engine::Handle<engine::SceneObject>> bombParts;   // authored: what the blast takes away
    float flashPeak = 0.95f, flashSeconds = 0.35f;
    // The shake: the bomb's page (in canvas units) and the world's camera move together.
    engine::Handle<engine::RectTransform> shakeTarget;        // authored: the bomb's root
    float shakeCanvasUnits = 56, shakeSeconds = 0.6f;

    void Play();                        // the bomb has just exploded
    bool BrokenScreenPending() const { return brokenIn_ >= 0; }
    bool Shaking() const { return shakeLeft_ > 0; }

    void Start() override;
    void Update() override;
    void OnDisable() override;          // a shake cut short puts the page and the camera back
    // Once the cracked screen is due (on game time).
    double NextFrameNeeded() const override;
    void OnDestroy() override;

private:
    void OnInitBomb(std::any);
    void ShowBrokenScreen();
    void StartShake();
    void StepShake(float dt);
    void EndShake();
    float brokenIn_ = -1;   // seconds until the cracked screen, -1 for none
    float flashAge_ = -1, flashTop_ = 0;
    float shakeLeft_ = 0;
    engine::Vector2 pageOrigin_{};
    engine::Vector3 cameraOrigin_{};
    engine::Handle<engine::Transform> shakenCamera_;
    FlashGuard guard_;
    bool listening_ = false;
};

}  // namespace propbox
