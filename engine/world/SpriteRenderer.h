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
};

}  // namespace engine
