/*
 * Turns circles, boxes and polylines into world-space shapes and tests them pair by pair.
 * Colliders register through OnEnable and leave through OnDisable or OnDestroy. Step compares
 * bounds first, asks Overlap for the exact answer, and remembers touching pairs by id key so that
 * a lasting contact is reported once. Callbacks run after the scan, when touching_ is already up
 * to date, because they may add or remove colliders. The collider pointers are not owned, so
 * Remove must run before a collider goes away.
 */
#include "engine/core/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

namespace {
Vector2 Rotate(Vector2 v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
// Projects p onto the line and clamps t to the segment; a zero-length segment uses t = 0 and
// measures to a. For a (0,0), b (4,0), p (6,0), t = 24/16 clamps to 1, so the distance is 2.
float SegmentPointDistance(Vector2 a, Vector2 b, Vector2 p) {
    Vector2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0;
    return Vector2::Distance(a + ab * t, p);
}
// The d values tell on which side of one segment's line the ends of the other lie; a proper
// crossing needs strictly opposite signs in both pairs. a (0,0), b (2,0) against c (1,-1), d (1,1)
// gives -2, 2 and 2, -2.
bool SegmentsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a), d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // Only a bounding-box test, so it is meaningful just when the cross product has already put r
    // on the line. It catches touching ends and collinear overlap.
    auto onSeg = [](Vector2 p, Vector2 q, Vector2 r) {
        return std::min(p.x, q.x) - 1e-6f <= r.x && r.x <= std::max(p.x, q.x) + 1e-6f &&
               std::min(p.y, q.y) - 1e-6f <= r.y && r.y <= std::max(p.y, q.y) + 1e-6f;
    };
    if (std::fabs(d1) < 1e-9f && onSeg(a, b, c)) return true;
    if (std::fabs(d2) < 1e-9f && onSeg(a, b, d)) return true;
    if (std::fabs(d3) < 1e-9f && onSeg(c, d, a)) return true;
    if (std::fabs(d4) < 1e-9f && onSeg(c, d, b)) return true;
    return false;
}
// Needs convex corners listed in order round the outline. Either winding works, since only a mix
// of signs rejects; a point on an edge still counts as inside.
bool PointInQuad(const Vector2 q[4], Vector2 p) {
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
        pos |= c > 0;
        neg |= c < 0;
    }
    return !(pos && neg);
}
// Separating axis test: one axis on which the projections leave a gap proves the boxes apart. Two
// adjacent edges per box are enough because opposite sides are parallel. The axis can stay
// unnormalised, as it scales both projections alike; boxes that just touch count as overlapping.
bool QuadsOverlap(const Vector2 a[4], const Vector2 b[4]) {
    const Vector2* quads[2] = {a, b};
    for (auto* q : quads)
        for (int i = 0; i < 2; ++i) {
            Vector2 e = q[i + 1] - q[i];
            Vector2 axis{-e.y, e.x};
            float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
            for (int k = 0; k < 4; ++k) {
                float pa = Vector2::Dot(a[k], axis), pb = Vector2::Dot(b[k], axis);
                amin = std::min(amin, pa); amax = std::max(amax, pa);
                bmin = std::min(bmin, pb); bmax = std::max(bmax, pb);
            }
            if (amax < bmin || bmax < amin) return false;
        }
    return true;
}
bool CircleQuad(Vector2 c, float r, const Vector2 q[4]) {
    // A small circle deep inside the box reaches no edge, so the centre is tested first.
    if (PointInQuad(q, c)) return true;
    for (int i = 0; i < 4; ++i)
        if (SegmentPointDistance(q[i], q[(i + 1) % 4], c) <= r) return true;
    return false;
}
bool SegmentQuad(Vector2 a, Vector2 b, const Vector2 q[4]) {
    // Needed for a segment wholly inside, which crosses no edge.
    if (PointInQuad(q, a) || PointInQuad(q, b)) return true;
    for (int i = 0; i < 4; ++i)
        if (SegmentsIntersect(a, b, q[i], q[(i + 1) % 4])) return true;
    return false;
}
}  // namespace

void Collider2D::OnEnable() { GetSceneObject().GetEngine().Physics().Add(this); }
void Collider2D::OnDisable() { GetSceneObject().GetEngine().Physics().Remove(this); }
void Collider2D::OnDestroy() { GetSceneObject().GetEngine().Physics().Remove(this); }

Vector2 Collider2D::WorldCenter() const {
    Vector3 p = GetTransform().TransformPoint({offset.x, offset.y, 0});
    return {p.x, p.y};
}
Vector2 Collider2D::WorldScale() const {
    Vector3 s = GetTransform().LossyScale();
    return {std::fabs(s.x), std::fabs(s.y)};
}
float Collider2D::WorldAngle() const {
    Vector3 r = GetTransform().Right();
    return std::atan2(r.y, r.x);
}

float CircleCollider2D::WorldRadius() const {
    Vector2 s = WorldScale();
    // Under uneven scale the larger axis wins, so the shape stays a circle: radius 0.5 with scale
    // (2, 3) gives 1.5.
    return radius * std::max(s.x, s.y);
}
Rect CircleCollider2D::WorldBounds() const {
    Vector2 c = WorldCenter();
    float r = WorldRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

void BoxCollider2D::WorldCorners(Vector2 out[4]) const {
    Vector2 c = WorldCenter(), s = WorldScale();
    float a = WorldAngle();
    Vector2 h{size.x * s.x * 0.5f, size.y * s.y * 0.5f};
    // The corners go round the outline, an order that PointInQuad and the edge loops rely on.
    Vector2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int i = 0; i < 4; ++i) out[i] = c + Rotate(local[i], a);
}
Rect BoxCollider2D::WorldBounds() const {
    Vector2 q[4];
    WorldCorners(q);
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (auto& p : q) { x0 = std::min(x0, p.x); x1 = std::max(x1, p.x); y0 = std::min(y0, p.y); y1 = std::max(y1, p.y); }
    return {x0, y0, x1 - x0, y1 - y0};
}

void EdgeCollider2D::WorldPoints(std::vector<Vector2>& out) const {
    out.clear();
    for (Vector2 p : points) {
        Vector3 w = GetTransform().TransformPoint({p.x + offset.x, p.y + offset.y, 0});
        out.push_back({w.x, w.y});
    }
}
Rect EdgeCollider2D::WorldBounds() const {
    std::vector<Vector2> pts;
    WorldPoints(pts);
    if (pts.empty()) return {};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (auto& p : pts) { x0 = std::min(x0, p.x); x1 = std::max(x1, p.x); y0 = std::min(y0, p.y); y1 = std::max(y1, p.y); }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const Collider2D& a, const Collider2D& b) {
    auto* ca = dynamic_cast<const CircleCollider2D*>(&a);
    auto* cb = dynamic_cast<const CircleCollider2D*>(&b);
    auto* ba = dynamic_cast<const BoxCollider2D*>(&a);
    auto* bb = dynamic_cast<const BoxCollider2D*>(&b);
    auto* ea = dynamic_cast<const EdgeCollider2D*>(&a);
    auto* eb = dynamic_cast<const EdgeCollider2D*>(&b);
    if (ca && cb) {
        // Centres come from the bounds because WorldCenter is protected and this is a free
        // function.
        Rect ra = ca->WorldBounds(), rb = cb->WorldBounds();
        return Vector2::Distance(ra.Center(), rb.Center()) <= ca->WorldRadius() + cb->WorldRadius();
    }
    if ((ca && bb) || (ba && cb)) {
        auto* c = ca ? ca : cb;
        auto* box = ba ? ba : bb;
        Vector2 q[4];
        box->WorldCorners(q);
        return CircleQuad(c->WorldBounds().Center(), c->WorldRadius(), q);
    }
    if (ba && bb) {
        Vector2 qa[4], qb[4];
        ba->WorldCorners(qa);
        bb->WorldCorners(qb);
        return QuadsOverlap(qa, qb);
    }
    if (ea || eb) {
        const EdgeCollider2D* e = ea ? ea : eb;
        const Collider2D& other = ea ? b : a;
        std::vector<Vector2> pts;
        e->WorldPoints(pts);
        if (auto* c = dynamic_cast<const CircleCollider2D*>(&other)) {
            Vector2 center = c->WorldBounds().Center();
            // Starts at 1 to join neighbouring points. The ends are not joined, and a polyline
            // with fewer than two points never overlaps.
            for (size_t i = 1; i < pts.size(); ++i)
                if (SegmentPointDistance(pts[i - 1], pts[i], center) <= c->WorldRadius()) return true;
            return false;
        }
        if (auto* box = dynamic_cast<const BoxCollider2D*>(&other)) {
            Vector2 q[4];
            box->WorldCorners(q);
            for (size_t i = 1; i < pts.size(); ++i)
                if (SegmentQuad(pts[i - 1], pts[i], q)) return true;
            return false;
        }
        if (auto* e2 = dynamic_cast<const EdgeCollider2D*>(&other)) {
            std::vector<Vector2> p2;
            e2->WorldPoints(p2);
            for (size_t i = 1; i < pts.size(); ++i)
                for (size_t k = 1; k < p2.size(); ++k)
                    if (SegmentsIntersect(pts[i - 1], pts[i], p2[k - 1], p2[k])) return true;
        }
        return false;
    }
    return false;
}

// Puts the smaller id in the high half, so both orders of a pair share one key: ids 7 and 3 give
// (3 << 32) | 7.
uint64_t Physics2D::Key(const Collider2D* a, const Collider2D* b) {
    uint64_t x = a->physicsId_, y = b->physicsId_;
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

void Physics2D::Add(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    // Ids start at 1, so 0 means none yet; a collider keeps its id when enabled again.
    if (c->physicsId_ == 0) c->physicsId_ = nextId_++;
    colliders_.push_back(c);
}

void Physics2D::Remove(Collider2D* c) {
    // OnDisable and OnDestroy can both arrive here; the second call does nothing.
    if (!c->registered_) return;
    c->registered_ = false;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    uint64_t id = c->physicsId_;
    // Forgets the collider's contacts, whichever half of the key holds its id, so that enabling it
    // again while overlapping reports a new enter.
    for (auto it = touching_.begin(); it != touching_.end();) {
        if ((*it >> 32) == id || (*it & 0xFFFFFFFFull) == id) it = touching_.erase(it);
        else ++it;
    }
}

void Physics2D::Step() {
    scratchEnter_.clear();
    std::unordered_set<uint64_t> now;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* a = colliders_[i];
        Rect ra = a->WorldBounds();
        for (size_t j = i + 1; j < colliders_.size(); ++j) {
            Collider2D* b = colliders_[j];
            if (&a->GetSceneObject() == &b->GetSceneObject()) continue;
            Rect rb = b->WorldBounds();
            bool near = rb.x <= ra.xMax() && ra.x <= rb.xMax() && rb.y <= ra.yMax() && ra.y <= rb.yMax();
            if (!near || !Overlap(*a, *b)) continue;
            uint64_t k = Key(a, b);
            now.insert(k);
            if (!touching_.count(k)) scratchEnter_.emplace_back(a, b);
        }
    }
    // Pairs that parted drop out here. The swap comes before the callbacks, so a Remove inside one
    // erases from the current set.
    touching_.swap(now);
    for (auto [a, b] : scratchEnter_) {
        // An earlier callback may have disabled either collider.
        if (!a->registered_ || !b->registered_) continue;
        SceneObject& oa = a->GetSceneObject();
        SceneObject& ob = b->GetSceneObject();
        // Indexed, with the size read afresh, because a callback may add components and invalidate
        // iterators.
        for (size_t i = 0; i < oa.Components().size(); ++i)
            if (oa.Components()[i]->IsActiveAndEnabled()) oa.Components()[i]->OnTriggerEnter2D(*b);
        for (size_t i = 0; i < ob.Components().size(); ++i)
            if (ob.Components()[i]->IsActiveAndEnabled()) ob.Components()[i]->OnTriggerEnter2D(*a);
    }
}

}  // namespace engine
