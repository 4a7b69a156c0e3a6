// SpriteRenderer.h — draws a sprite at its object's world placement, tinted, optionally
// flipped, ordered by sorting order (higher in front).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false, flipY = false;
    int sortingOrder = 0;

    // The world rectangle the sprite covers (axis-aligned around it when turned); empty
    // without a sprite.
    Rect WorldBounds() const;
};

// The world rectangle covered by a sprite drawn with `localToWorld` (axis-aligned around it).
Rect SpriteWorldBounds(const SpriteData& sprite, const Matrix4x4& localToWorld, Vector2 at = {});

}  // namespace engine
