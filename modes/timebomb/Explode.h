// Explode.h — the explosion effect of a bomb: a pooled burst of fire and smoke where the bomb
// is, a white-hot flash over it, the bomb left charred; after `timeToShowBrokenScene` the
// cracked screen covers everything and the glass sound plays. The bomb's reset (InitBomb)
// takes the char away.
//
// Its own bomb sets it off (BombSetup calls Play in the frame of the explosion), so that an
// explosion frame allocates nothing once the pool is warm; the OnExplodeBomb event is still
// posted for anyone else.
#pragma once

#include <any>

#include "core/TypeName.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/world/ParticleSystem.h"

namespace propbox {

namespace TimeBomb { class BombSetup; }
class BombBlast;

class Explode : public engine::Component {
    PROPBOX_TYPE_NAME(Explode)
public:
    engine::Handle<engine::ParticleSystem> explodeParticle;   // the burst now playing, or authored
    float timeToShowBrokenScene = 0.8f;                       // authored, seconds
    engine::AudioClipPtr brokenAudio;
    const engine::Prefab* blastPrefab = nullptr;              // authored: the pooled burst
    engine::Handle<engine::RectTransform> blastPoint;         // authored: the bomb's picture
    engine::Handle<engine::Image> blastFlash;                 // authored: the flash over it
    engine::Handle<engine::Image> charred;                    // authored: the picture to darken
    engine::Color charColor{0.32f, 0.28f, 0.26f, 1};

    void Play();                        // the bomb has just exploded
    bool BrokenScreenPending() const { return brokenIn_ >= 0; }

    void Start() override;
    void Update() override;
    // Once the cracked screen is due (on game time).
    double NextFrameNeeded() const override;
    void OnDestroy() override;

private:
    void OnInitBomb(std::any);
    void ShowBrokenScreen();
    float brokenIn_ = -1;   // seconds until the cracked screen, -1 for none
    bool listening_ = false;
};

}  // namespace propbox
