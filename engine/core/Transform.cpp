/*
 * Maintains the parent and child links of the hierarchy and converts between local and world
 * placement by walking parent_ upward. Setters for world values undo the parent's contribution and
 * store a local result, so parent_ must already be correct when they run. RectTransform overrides
 * the local position pair, which feeds anchored layout into the same matrix chain. Its rectangle
 * comes recursively from the parent's rectangle, down from a root size or a plain size delta.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walking up from the new parent catches both a descendant and this transform itself. A cycle
    // would make every loop over parent_ endless, so nothing is changed on a hit.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) { Log::Error("Cannot make {0} a child of its own descendant", Name()); return; }
    Vector3 wp{};
    Quaternion wr{};
    Vector3 ws{};
    // World values must be read before the links change, because they are computed through the old
    // parent.
    if (worldPositionStays) { wp = Position(); wr = Rotation(); ws = LossyScale(); }
    Transform* old = parent_;
    if (old) {
        auto& s = old->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    }
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (worldPositionStays) {
        SetRotation(wr);
        Vector3 ps = parent ? parent->LossyScale() : Vector3{1, 1, 1};
        // Dividing by the parent's world scale undoes it per axis: world 6 under a parent of 2
        // gives local 3. An axis of nearly zero is not divided, which avoids infinities.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        SetPosition(wp);
    }
    GetSceneObject().GetEngine().OnParentChanged(GetSceneObject(), old);
}

int Transform::GetSiblingIndex() const {
    // Roots have no parent list, so their index comes from the scene; 0 also stands for no scene
    // or not found.
    if (!parent_) {
        const Scene* s = GetSceneObject().GetScene();
        if (!s) return 0;
        auto& r = s->Roots();
        auto it = std::find(r.begin(), r.end(), &GetSceneObject());
        return it == r.end() ? 0 : int(it - r.begin());
    }
    auto& c = parent_->children_;
    return int(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    auto it = std::find(c.begin(), c.end(), this);
    if (it == c.end()) return;
    c.erase(it);
    // Clamping follows the erase, so the upper bound is the shortened list's end. With A, B, C,
    // moving A to 1 << 30 clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, int(c.size()));
    c.insert(c.begin() + index, this);
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first child wins when siblings share a name. An empty step, as after a trailing
        // slash, matches only a child with an empty name.
        for (Transform* c : cur->children_)
            if (c->Name() == step) { next = c; break; }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 m = LocalMatrix();
    // Each ancestor multiplies from the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quaternion world) {
    // Solves parent * local = world for local, hence the inverse on the left.
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * world).Normalized() : world.Normalized();
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    // Multiplies per axis and ignores rotations, so it is only approximate when a rotated child
    // sits under a non-uniformly scaled parent.
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

// ---- RectTransform --------------------------------------------------------------------------

Rect RectTransform::ParentRect() const {
    if (auto* rp = dynamic_cast<const RectTransform*>(Parent())) return rp->GetRect();
    return {0, 0, 0, 0};
}

Rect RectTransform::GetRect() const {
    Vector2 size;
    // The root size counts only without a rect parent; otherwise a parent 200 wide with anchors
    // 0.25 to 0.75 and size delta 20 gives a width of 120.
    if (!dynamic_cast<const RectTransform*>(Parent()) && (rootSize_.x > 0 || rootSize_.y > 0)) {
        size = rootSize_;
    } else {
        Rect pr = ParentRect();
        size = {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::LocalPosition() const {
    auto* rp = dynamic_cast<const RectTransform*>(Parent());
    if (!rp) return localPosition_;
    Rect pr = rp->GetRect();
    // The pivot picks the reference point within the anchors' span. For a parent from -100 to 100,
    // anchors 0 to 0.5 and pivot 1, it lies at x = 0.
    Vector2 anchorRef{pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
                      pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
    return {anchorRef.x + anchoredPosition_.x, anchorRef.y + anchoredPosition_.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    auto* rp = dynamic_cast<const RectTransform*>(Parent());
    if (!rp) { localPosition_ = p; return; }
    // Shifting by the difference moves the element without needing to recompute the anchor
    // reference; z has no anchored part and is stored directly.
    Vector3 now = LocalPosition();
    anchoredPosition_ += Vector2{p.x - now.x, p.y - now.y};
    localPosition_.z = p.z;
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The opposite offset is read before sizeDelta_ changes, so that edge stays put. With it at
    // 50, pivot 0.5 and v = -30, the size delta becomes 80 and the anchored position 10.
    Vector2 offsetMax = OffsetMax();
    sizeDelta_ = offsetMax - v;
    anchoredPosition_ = v + Vector2::Scale(sizeDelta_, pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offsetMin = OffsetMin();
    sizeDelta_ = v - offsetMin;
    anchoredPosition_ = offsetMin + Vector2::Scale(sizeDelta_, pivot_);
}

void RectTransform::SetSize(Vector2 size) {
    Rect pr = ParentRect();
    // Inverts the size formula in GetRect, so anchors must be set first; a root size in use there
    // still takes precedence.
    sizeDelta_ = {size.x - pr.width * (anchorMax_.x - anchorMin_.x), size.y - pr.height * (anchorMax_.y - anchorMin_.y)};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = GetRect();
    Matrix4x4 m = LocalToWorldMatrix();
    out[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
    out[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
    out[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Under rotation any corner can be the extreme one, so all four are compared; z is dropped.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x); x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y); y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
