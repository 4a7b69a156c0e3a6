/*
 * Awake collects the particle systems and sprites under the object once, and OnEnable replays them
 * from that record at each showing, so Awake has to run first.
 */
#include "modes/gun/PooledFx.h"

#include "engine/world/WorldTweens.h"

namespace propbox {

void PooledFx::Awake() {
    std::vector<engine::ParticleSystem*> ps;
    GetSceneObject().GetComponentsInChildren(ps, true);
    for (auto* p : ps) {
        // Leaves the start to OnEnable alone.
        p->playOnAwake = false;
        systems_.emplace_back(p);
    }
    std::vector<engine::SpriteRenderer*> sprites;
    GetSceneObject().GetComponentsInChildren(sprites, true);
    // The scale is kept because a flash enlarges its sprite; starting from the current one would
    // compound, 1.6 and then 2.56 times.
    for (auto* s : sprites) flashes_.push_back({s, s->GetTransform().LocalScale()});
}

void PooledFx::OnEnable() {
    for (auto& h : systems_)
        if (engine::ParticleSystem* p = h.Get()) {
            p->Clear();
            p->Play();
        }
    for (Flash& f : flashes_) {
        engine::SpriteRenderer* s = f.sprite.Get();
        if (!s) continue;
        engine::Transform& t = s->GetTransform();
        // Tweens left from an earlier showing would overwrite the values reset below.
        engine::Tweens::Kill(*s);
        engine::Tweens::Kill(t);
        s->color.a = 1;
        t.SetLocalScale(f.scale);
        engine::Tweens::Fade(*s, 0, flashTime);
        engine::Tweens::Scale(t, f.scale * flashGrowth, flashTime);
    }
}

}  // namespace propbox
