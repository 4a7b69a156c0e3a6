/*
 * Ages the effect by game time: the sprite grows and fades over duration, then waits unseen until
 * lifetime ends. OnSpawnedByPool rewinds age, scale and opacity, because a reused object still
 * carries the end state of its last run.
 */
#include "modes/minesweeper/BrokenBoxFx.h"

#include <algorithm>

namespace propbox {

void BrokenBoxFx::Start() { sprite_ = GetSceneObject().GetComponentInChildren<engine::SpriteRenderer>(); }

void BrokenBoxFx::OnSpawnedByPool() {
    age_ = 0;
    GetTransform().SetLocalScale({1, 1, 1});
    if (engine::SpriteRenderer* r = sprite_.Get()) r->color.a = 1;
}

double BrokenBoxFx::NextFrameNeeded() const {
    // Frames are needed only during the swell; after it, one wake-up at the end is enough: 0.4 s
    // left at time scale 0.5 is 0.8 s.
    if (age_ < duration) return 0;
    const float scale = GetSceneObject().GetEngine().GetTime().timeScale;
    return scale > 0 ? std::max(0.0, double(lifetime - age_) / double(scale)) : kNoFrameNeeded;
}

void BrokenBoxFx::Update() {
    age_ += engine::Time::DeltaTime();
    if (age_ >= lifetime) {
        if (engine::Pool* p = pool.Get()) p->Despawn(GetTransform());
        else if (!GetSceneObject().IsDestroying()) engine::Destroy(GetSceneObject());
        return;
    }
    const float t = duration > 0 ? std::min(1.0f, age_ / duration) : 1.0f;
    const float s = 1 + growth * t;
    GetTransform().SetLocalScale({s, s, 1});
    if (engine::SpriteRenderer* r = sprite_.Get()) r->color.a = 1 - t;
}

}  // namespace propbox
