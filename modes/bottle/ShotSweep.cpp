/*
 * Detects hits by sweeping each projectile along the line it covered since the last frame, so a
 * fast shot cannot jump over a target between two positions. Targets and shots are registered in
 * two lists of plain pointers, so each must be removed before its object dies. LateUpdate takes
 * every shot's segment, asks FirstHit for the earliest contact and passes the shot's collider to
 * that target's receiver.
 */
#include "modes/bottle/ShotSweep.h"

#include <algorithm>

#include "audio/PoolElement.h"
#include "audio/PoolManager.h"
#include "engine/core/Assert.h"
#include "modes/bottle/BulletTrace.h"
#include "modes/bottle/rules/BottleRules.h"

namespace propbox {

namespace {
BottleRules::Point P(engine::Vector2 v) { return {v.x, v.y}; }
}  // namespace

void ShotSweep::Awake() {
    targets_.reserve(kRoom);
    shots_.reserve(kRoom);
}

void ShotSweep::OnDisable() {
    // Reset only if this sweep is the active one, so disabling an old field does not unseat
    // another that has taken over.
    if (active_.Get() == this) active_.Reset();
    targets_.clear();
    shots_.clear();
}

// A sweep among the object's own parents wins over the active one.
ShotSweep* ShotSweep::For(const engine::SceneObject& o) {
    if (ShotSweep* s = o.GetComponentInParent<ShotSweep>()) return s;
    return Active();
}

// Removing first keeps one entry per receiver, so adding it again replaces its shape.
void ShotSweep::AddTarget(engine::Component& receiver, engine::Collider2D& shape) {
    RemoveTarget(receiver);
    auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&shape);
    auto* box = dynamic_cast<const engine::BoxCollider2D*>(&shape);
    PROPBOX_ASSERT(circle || box, "the bottle field's targets are circles or boxes");
    if (!circle && !box) return;
    targets_.push_back({&receiver, circle, box});
}

void ShotSweep::RemoveTarget(const engine::Component& receiver) {
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].receiver == &receiver) {
            // The last entry fills the gap, so order is not kept: taking A from A, B, C leaves C,
            // B.
            targets_[i] = targets_.back();
            targets_.pop_back();
            return;
        }
}

void ShotSweep::AddShot(BulletTrace& shot) {
    if (std::find(shots_.begin(), shots_.end(), &shot) == shots_.end()) shots_.push_back(&shot);
}

void ShotSweep::RemoveShot(const BulletTrace& shot) {
    for (size_t i = 0; i < shots_.size(); ++i)
        if (shots_[i] == &shot) {
            shots_[i] = shots_.back();
            shots_.pop_back();
            return;
        }
}

// Tries the shot's own pool, then the pool manager, and merely switches the object off when there
// is neither.
void ShotSweep::ReturnShot(engine::Transform& shot) {
    if (auto* element = shot.GetSceneObject().GetComponent<PoolElement>(); element && element->pool) {
        element->DespawnSelf();
        return;
    }
    if (PoolManager::HasInstance()) PoolManager::Instance()->DespawnObject(&shot);
    else shot.GetSceneObject().SetActive(false);
}

// Writes at only on a hit. The result points into targets_, so it must not be used after that list
// changes.
const ShotSweep::Target* ShotSweep::FirstHit(engine::Vector2 from, engine::Vector2 to, float shotRadius, float& at) const {
    const Target* first = nullptr;
    for (const Target& t : targets_) {
        // A disabled receiver may stay registered without being hit.
        if (!t.receiver->IsActiveAndEnabled()) continue;
        float hit = -1;
        if (const engine::CircleCollider2D* circle = t.circle) {
            // Adding the shot's radius lets its path be tested as a bare line: radii 0.5 and 0.1
            // become one circle of 0.6.
            hit = BottleRules::SegmentCircle(P(from), P(to), P(circle->WorldBounds().Center()),
                                             circle->WorldRadius() + shotRadius);
        } else {
            engine::Vector2 corners[4];
            t.box->WorldCorners(corners);
            const BottleRules::Point quad[4] = {P(corners[0]), P(corners[1]), P(corners[2]), P(corners[3])};
            hit = BottleRules::SegmentQuad(P(from), P(to), quad);
        }
        // Negative means no contact. The smallest value wins, so 0.3 replaces 0.7, and a tie keeps
        // the target listed first.
        if (hit >= 0 && (!first || hit < at)) {
            first = &t;
            at = hit;
        }
    }
    return first;
}

void ShotSweep::LateUpdate() {
    // From the last: a contact sends its projectile back to the pool, which takes it out of the
    // list by moving the last one into its place, one already looked at.
    for (size_t i = shots_.size(); i-- > 0;) {
        // One contact can remove several shots, or all of them if it disables this sweep, so the
        // index is checked again.
        if (i >= shots_.size()) continue;
        BulletTrace* shot = shots_[i];
        const engine::Vector3 p = shot->GetTransform().Position();
        const engine::Vector2 to{p.x, p.y};
        const engine::Vector2 from = shot->from;
        // Moved on before the contact is reported, because the receiver may send the shot back to
        // its pool.
        shot->from = to;
        engine::CircleCollider2D* shape = shot->shape.Get();
        if (!shape) continue;
        float at = 0;
        const Target* hit = FirstHit(from, to, shape->WorldRadius(), at);
        if (hit) hit->receiver->OnTriggerEnter2D(*shape);
    }
}

}  // namespace propbox
