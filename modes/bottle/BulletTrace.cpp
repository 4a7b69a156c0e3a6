#include "modes/bottle/BulletTrace.h"

#include "modes/bottle/BottleShots.h"
#include "modes/bottle/ShotSweep.h"

namespace propbox {

void BulletTrace::OnEnable() {
    // The shot leaves on the line of fire, wherever a recoil has just turned the muzzle.
    engine::Vector3 p = GetTransform().Position();
    if (p.x != BottleShots::kLineOfFireX) {
        p.x = BottleShots::kLineOfFireX;
        GetTransform().SetPosition(p);
    }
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
