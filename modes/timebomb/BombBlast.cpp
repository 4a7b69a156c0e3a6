/*
 * Play clears leftover particles and restarts the systems; Update waits until none is alive, then
 * drops the flag and despawns the object once.
 */
#include "modes/timebomb/BombBlast.h"

namespace propbox {

void BombBlast::Play() {
    for (auto& h : particles)
        if (engine::ParticleSystem* p = h.Get()) {
            p->Clear();
            p->Play();
        }
    playing_ = true;
}

void BombBlast::Update() {
    if (!playing_) return;
    for (auto& h : particles)
        if (engine::ParticleSystem* p = h.Get(); p && p->IsAlive()) return;
    playing_ = false;
    DespawnSelf();
}

}  // namespace propbox
