/*
 * Builds, per projectile, a second prefab that ShotSweep can follow, and finds it by name on later
 * calls.
 */
#include "modes/bottle/BottleShots.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Physics2D.h"
#include "modes/bottle/BulletTrace.h"

namespace propbox::BottleShots {

const engine::Prefab* For(const engine::Prefab* projectile) {
    if (!projectile) return nullptr;
    const std::string name = projectile->name + "Bottle";
    if (const engine::Prefab* made = engine::Prefabs::Find(name)) return made;
    // The builder keeps the bare pointer, so the original prefab has to live as long as the
    // registered one.
    return &engine::Prefabs::Register(name, [projectile](engine::SceneObject& root) {
        projectile->build(root);
        root.SetTag(kTag);
        auto& shape = root.AddComponent<engine::CircleCollider2D>();
        shape.radius = kShotRadius;
        shape.SetEnabled(false);   // a shape for the sweep, not for the physics step
        root.AddComponent<BulletTrace>().shape = &shape;
    });
}

}  // namespace propbox::BottleShots
