// ShotSweep.h — the contacts of the bottle scene's projectiles with its bottles and walls. A
// projectile covers several world units a frame, more than a bottle is wide, so each frame the
// path it covered since the last one is tested against every target, and the first target on
// that path gets the trigger contact (OnTriggerEnter2D with the projectile's collider), whatever
// the frame rate. The colliders only give the shapes: they stay out of the physics step, whose
// overlap test at its own instants would let a fast projectile pass between two of them.
#pragma once

#include <vector>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/Physics2D.h"

namespace propbox {

class BulletTrace;

class ShotSweep : public engine::Component {
    PROPBOX_TYPE_NAME(ShotSweep)
public:
    static constexpr size_t kRoom = 128;   // targets and projectiles held without growing

    // The enabled sweep of the scene, or nullptr.
    static ShotSweep* Active() { return active_.Get(); }
    // The sweep a target under `o` registers with: the one over it, else the enabled one.
    static ShotSweep* For(const engine::SceneObject& o);

    // `receiver` gets the contacts of projectiles that reach `shape` (a circle or a box).
    void AddTarget(engine::Component& receiver, engine::Collider2D& shape);
    void RemoveTarget(const engine::Component& receiver);
    void AddShot(BulletTrace& shot);
    void RemoveShot(const BulletTrace& shot);
    size_t TargetCount() const { return targets_.size(); }
    size_t ShotCount() const { return shots_.size(); }

    // Sends `shot` back to its pool (a projectile that hit something).
    static void ReturnShot(engine::Transform& shot);

    void Awake() override;
    void OnEnable() override { active_ = this; }
    void OnDisable() override;   // forgets every target and projectile: they register again
    void LateUpdate() override;   // after every move of the frame: projectiles, bottles, levels

private:
    struct Target {
        engine::Component* receiver;
        const engine::CircleCollider2D* circle;   // one of the two shapes
        const engine::BoxCollider2D* box;
    };
    // The first target on the segment from → to, and where along it (0..1); nullptr for none.
    const Target* FirstHit(engine::Vector2 from, engine::Vector2 to, float shotRadius, float& at) const;

    std::vector<Target> targets_;
    std::vector<BulletTrace*> shots_;
    static inline engine::Handle<ShotSweep> active_;
};

}  // namespace propbox
