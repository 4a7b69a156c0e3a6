#include "modes/timebomb/BombBlast.h"

#include <algorithm>

namespace propbox {

void BombBlast::Play() {
    for (auto& h : particles)
        if (engine::ParticleSystem* p = h.Get()) {
            p->Clear();
            p->Play();
        }
    playing_ = true;
    age_ = 0;
    ShowFireball();
}

void BombBlast::ShowFireball() {
    engine::SpriteRenderer* ball = fireball.Get();
    if (!ball) return;
    const bool burning = age_ < fireballLife;
    ball->GetSceneObject().SetActive(burning);
    if (!burning) return;
    // It swells fast and slows (out-cubic), then holds its size while it burns out.
    const float grow = std::min(age_ / fireballGrow, 1.0f), eased = 1 - (1 - grow) * (1 - grow) * (1 - grow);
    const float s = fireballFrom + (fireballTo - fireballFrom) * eased;
    ball->GetTransform().SetLocalScale({s, s, 1});
    // White-hot at first, then orange, then it chars to a smoky brown as it fades.
    const float t = age_ / fireballLife;
    auto fall = [t](float from, float to, float t0, float t1) {
        return t <= t0 ? from : t >= t1 ? to : from + (to - from) * (t - t0) / (t1 - t0);
    };
    const float r = fall(1, 0.45f, 0.5f, 1), g = t < 0.2f ? fall(1, 0.75f, 0, 0.2f) : fall(0.75f, 0.25f, 0.2f, 0.8f);
    const float b = t < 0.12f ? fall(1, 0.35f, 0, 0.12f) : fall(0.35f, 0.12f, 0.12f, 0.6f);
    const float a = fall(1, 0, 0.4f, 1);
    ball->color = {r, g, b, a * a};
}

void BombBlast::Update() {
    if (!playing_) return;
    age_ += engine::Time::DeltaTime();
    ShowFireball();
    if (age_ < fireballLife) return;
    for (auto& h : particles)
        if (engine::ParticleSystem* p = h.Get(); p && p->IsAlive()) return;
    playing_ = false;
    DespawnSelf();
}

}  // namespace propbox
