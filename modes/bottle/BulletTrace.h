// BulletTrace.h — rides on each projectile of the bottle scene: remembers where the projectile
// was when the sweep last looked, so that the whole way it flew is tested, from the muzzle on.
#pragma once

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/Physics2D.h"

namespace propbox {

class ShotSweep;

class BulletTrace : public engine::Component {
    PROPBOX_TYPE_NAME(BulletTrace)
public:
    engine::Handle<engine::CircleCollider2D> shape;   // the projectile's collider, tagged "Bullet"
    engine::Vector2 from{};                           // where the untested part of its way begins

    void OnEnable() override;    // a spawn: its way begins where the pool placed it
    void OnDisable() override;   // back in the pool, or gone with its scene

private:
    engine::Handle<ShotSweep> sweep_;
};

}  // namespace propbox
