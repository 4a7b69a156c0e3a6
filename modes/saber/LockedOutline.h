// LockedOutline.h — how a saber picture reads as locked in a catalogue cell: the picture turns
// into a black silhouette and copies of it in a light grey, a few pixels out each way, draw its
// outline so it stays visible on a dark frame. Unlocked, the picture shows in its colours.
#pragma once

#include <vector>

#include "engine/core/Sprite.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace propbox {

struct LockedOutline {
    std::vector<engine::Handle<engine::Image>> copies;   // shown while locked
    engine::Color color{0.65f, 0.68f, 0.74f, 1};

    // Adds the copies under `parent`, centred, `size` each, `offset` pixels out; hidden at first.
    void Build(engine::Transform& parent, engine::Vector2 size, float offset = 5);
    // Shows `sprite` on `picture` as locked or not, with the outline to match.
    void Apply(engine::Image* picture, const engine::Sprite& sprite, bool locked);
};

}  // namespace propbox
