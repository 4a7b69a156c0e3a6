// Physics2D.h — 2D trigger colliders (circle, box, edge). Each physics step finds the pairs of
// enabled colliders on active objects that overlap; a pair that starts overlapping calls
// OnTriggerEnter2D on every component of both objects (once, until they part again).
// Filtering by tag is up to the receiver (other.GetSceneObject().CompareTag(...)).
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D : public Component {
public:
    Vector2 offset{};
    bool isTrigger = true;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // World-space bounds, used to skip far pairs cheaply.
    virtual Rect WorldBounds() const = 0;
    uint32_t PhysicsId() const { return physicsId_; }
protected:
    Vector2 WorldCenter() const;
    Vector2 WorldScale() const;
    float WorldAngle() const;   // z rotation in radians
private:
    friend class Physics2D;
    uint32_t physicsId_ = 0;
    bool registered_ = false;
};

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;
    float WorldRadius() const;
    Rect WorldBounds() const override;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};
    // Corners in world space (turned with the object's z rotation).
    void WorldCorners(Vector2 out[4]) const;
    Rect WorldBounds() const override;
};

class EdgeCollider2D final : public Collider2D {
public:
    std::vector<Vector2> points;   // local polyline
    void WorldPoints(std::vector<Vector2>& out) const;
    Rect WorldBounds() const override;
};

bool Overlap(const Collider2D& a, const Collider2D& b);

class Physics2D {
public:
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    void Step();
    size_t ColliderCount() const { return colliders_.size(); }
private:
    static uint64_t Key(const Collider2D* a, const Collider2D* b);
    std::vector<Collider2D*> colliders_;
    std::unordered_set<uint64_t> touching_;
    std::vector<std::pair<Collider2D*, Collider2D*>> scratchEnter_;
    uint32_t nextId_ = 1;
};

}  // namespace engine
