/*
 * Age over duration gives a progress t from 0 to 1, which drives both the growing scale and the
 * fading alpha.
 */
#include "modes/minesweeper/BrokenBoxFx.h"

#include <algorithm>

namespace propbox {

void BrokenBoxFx::Start() { sprite_ = GetSceneObject().GetComponentInChildren<engine::SpriteRenderer>(); }

void BrokenBoxFx::Update() {
    age_ += engine::Time::DeltaTime();
    // A duration of 0 or less counts as finished, avoiding the division.
    const float t = duration > 0 ? std::min(1.0f, age_ / duration) : 1.0f;
    const float s = 1 + growth * t;
    GetTransform().SetLocalScale({s, s, 1});
    if (engine::SpriteRenderer* r = sprite_.Get()) r->color.a = 1 - t;
}

}  // namespace propbox
