/*
 * Signs a shot up with the active ShotSweep while it is enabled; sweep_ remembers which one, so
 * OnDisable leaves that same sweep.
 */
#include "modes/bottle/BulletTrace.h"

#include "modes/bottle/ShotSweep.h"

namespace propbox {

void BulletTrace::OnEnable() {
    const engine::Vector3 p = GetTransform().Position();
    from = {p.x, p.y};
    if (ShotSweep* s = ShotSweep::Active()) {
        sweep_ = s;
        s->AddShot(*this);
    }
}

void BulletTrace::OnDisable() {
    if (ShotSweep* s = sweep_.Get()) s->RemoveShot(*this);
    sweep_.Reset();
}

}  // namespace propbox
