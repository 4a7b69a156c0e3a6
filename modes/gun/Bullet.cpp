/*
 * Moves a bullet by speed times frame time and returns it once its age reaches a positive
 * lifeTime.
 */
#include "modes/gun/Bullet.h"

namespace propbox {

void Bullet::SetMove(float speed, engine::Vector2 dir) {
    moveSpeed = speed;
    direction = {dir.x, dir.y, 0};
    age_ = 0;
}

void Bullet::Update() {
    float dt = engine::Time::DeltaTime();
    GetTransform().Translate(direction * (moveSpeed * dt));
    age_ += dt;
    if (lifeTime > 0 && age_ >= lifeTime) DespawnSelf();
}

}  // namespace propbox
