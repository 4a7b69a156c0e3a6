// StunGunController.h — the root of every stun gun template: its picture at rest and while
// discharging, the discharge effect (arcs, sparks, a glow at the electrodes) and its crackle.
#pragma once

#include <vector>

#include "core/TypeName.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"

namespace propbox {

class StunGunController : public engine::Component {
    PROPBOX_TYPE_NAME(StunGunController)
public:
    std::vector<engine::Handle<engine::ParticleSystem>> particleSystemList;   // the arcs and sparks
    engine::Handle<engine::SceneObject> fx;                                    // active only while discharging
    engine::Handle<engine::SpriteRenderer> spriteStatus;
    engine::Sprite spriteOn, spriteOff;
    engine::AudioClipPtr audioClip;                                            // looped while discharging
    std::vector<engine::Handle<engine::SpriteRenderer>> glowList;              // halos that take the arcs' colour

    // Shows or hides the effect (the arcs start afresh, none left from the last discharge) and
    // the matching picture.
    void ShowFx(bool isShow);
    // The arcs' start colour becomes `color`'s red, green and blue, each keeping its own alpha;
    // the halos take it too.
    void ChangeColor(engine::Color color);
};

}  // namespace propbox
