// Bullet.h — a projectile: moves every frame along its direction at its speed. Targets return
// it to its pool on contact; one that hits nothing goes back by itself after `lifeTime`.
#pragma once

#include "audio/PoolElement.h"
#include "core/TypeName.h"

namespace propbox {

class Bullet : public PoolElement {
    PROPBOX_TYPE_NAME(Bullet)
public:
    float moveSpeed = 0;             // world units per second
    engine::Vector3 direction{};
    float lifeTime = 1.5f;           // seconds; 0 keeps it flying

    void SetMove(float speed, engine::Vector2 dir);
    void Update() override;
    void OnSpawned() override { age_ = 0; }

private:
    float age_ = 0;
};

}  // namespace propbox
