/*
 * Draws an outline by placing eight copies of the picture's silhouette in a ring around its
 * centre. Build makes the copies once; Apply then switches picture and copies together, and
 * without Build it changes the picture alone.
 */
#include "modes/saber/LockedOutline.h"

#include <cmath>

#include "engine/core/Math.h"
#include "modes/saber/SaberArt.h"
#include "ui/UiKit.h"

namespace propbox {

void LockedOutline::Build(engine::Transform& parent, engine::Vector2 size, float offset) {
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees: with offset 5, copy 0 sits at (5, 0) and copy 1 at about (3.54,
        // 3.54).
        const float a = float(i) * engine::Mathf::Pi / 4;
        engine::SceneObject& copy =
            UiKit::Centered(parent, "Outline", {offset * std::cos(a), offset * std::sin(a)}, size);
        engine::Image& img = UiKit::AddImage(copy, color, nullptr);
        img.preserveAspect = true;
        copies.emplace_back(&img);
        copy.SetActive(false);
    }
}

void LockedOutline::Apply(engine::Image* picture, const engine::Sprite& sprite, bool locked) {
    if (picture) {
        picture->sprite = sprite;
        picture->color = locked ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
    }
    for (auto& h : copies)
        if (engine::Image* copy = h.Get()) {
            copy->sprite = locked ? SaberArt::Silhouette(sprite) : nullptr;
            copy->color = color;
            copy->GetSceneObject().SetActive(locked);
        }
}

}  // namespace propbox
