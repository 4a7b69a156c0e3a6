// StunGunController.h — the root of every stun gun template: its picture at rest and while
// discharging, the discharge effect (lightning across the head, arcs and sparks at the
// electrodes, a glow) and its crackle.
#pragma once

#include <vector>

#include "core/TypeName.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/stungun/StunArcs.h"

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
    engine::Handle<StunArcs> arcs;                                             // the lightning, under fx

    // Shows or hides the effect (the arcs start afresh, none left from the last discharge) and
    // the matching picture.
    void ShowFx(bool isShow);
    // The arcs' start colour becomes `color`'s red, green and blue, each keeping its own alpha;
    // the halos and the lightning take it too.
    void ChangeColor(engine::Color color);
};

}  // namespace propbox
