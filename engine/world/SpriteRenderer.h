// SpriteRenderer.h — draws a sprite at its object's world placement, tinted, optionally
// flipped, ordered by sorting order (higher in front).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/core/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false, flipY = false;
    int sortingOrder = 0;
    // Its picture is made while its object is hidden too (at the size it would show), so that
    // the frame it first shows in (a prompt in the middle of play) draws it from the cache.
    bool prepareHidden = false;

    // The world rectangle the sprite covers (axis-aligned around it when turned); empty
    // without a sprite.
    Rect WorldBounds() const;

    // Note one that prepares its picture while hidden (marked before it woke, or as it hides).
    void Awake() override { NotePrepared(); }
    void OnDisable() override { NotePrepared(); }
    // The live sprite renderers that prepare their pictures while hidden (woken ones).
    static const std::vector<Handle<SpriteRenderer>>& PreparedHidden();

private:
    void NotePrepared();
};

// The world rectangle covered by a sprite drawn with `localToWorld` (axis-aligned around it).
Rect SpriteWorldBounds(const SpriteData& sprite, const Matrix4x4& localToWorld, Vector2 at = {});

}  // namespace engine
