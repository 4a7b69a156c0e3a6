// AddedSaber.h — one extra blade of a saber: the blade whose Y scale grows and shrinks, its glow
// and core sprites, and the Y scale it has while lit. It lights and colours with the main blade.
#pragma once

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/world/SpriteRenderer.h"

namespace propbox {

class AddedSaber : public engine::Component {
    PROPBOX_TYPE_NAME(AddedSaber)
public:
    engine::Handle<engine::Transform> lightsaber;
    engine::Handle<engine::SpriteRenderer> glowSR;
    engine::Handle<engine::SpriteRenderer> mainSR;
    float saberSizeY = 1;
};

}  // namespace propbox
