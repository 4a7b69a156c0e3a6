// Wall.h — an edge of the bottle field. A projectile that reaches it left the field without a
// hit: in the bottle shooter's scene that is a miss, which ends the streak; in any scene the
// projectile goes back to its pool.
#pragma once

#include <string>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/Physics2D.h"

namespace propbox {

class ShotSweep;

class Wall : public engine::Component {
    PROPBOX_TYPE_NAME(Wall)
public:
    std::string tagDetect = "Bullet";
    engine::Handle<engine::BoxCollider2D> shape;   // its edge (authored)

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Handle<ShotSweep> sweep_;
};

}  // namespace propbox
