// Transform.h — position, rotation and scale of a scene object and its place in the hierarchy;
// RectTransform adds the anchored layout of UI elements (anchors, pivot, size, offsets).
// World values are derived from the parent chain on every read, so they are never stale.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform* Parent() const { return parent_; }
    // Moves this transform under `parent` (nullptr: the scene root). With `worldPositionStays`
    // the world placement is kept and the local values change; otherwise the local ones stay.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const { return i >= 0 && i < ChildCount() ? children_[size_t(i)] : nullptr; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A child path of names joined by '/', each step a direct child ("Panel/btnOk").
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform* Root();

    virtual Vector3 LocalPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q.Normalized(); }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 Position() const { return LocalToWorldMatrix().Translation(); }
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;

    Matrix4x4 LocalMatrix() const { return Matrix4x4::TRS(LocalPosition(), localRotation_, localScale_); }
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 Right() const { return Rotation() * Vector3{1, 0, 0}; }
    Vector3 Up() const { return Rotation() * Vector3{0, 1, 0}; }
    Vector3 Forward() const { return Rotation() * Vector3{0, 0, 1}; }
    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }

protected:
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};

private:
    friend class Engine;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// The layout of a UI element inside its parent's rectangle. Anchors and pivot are fractions
// of the parent's and of its own rectangle; the anchored position is the pivot's offset from
// the anchor reference point; size delta is the size beyond the anchors' span.
class RectTransform : public Transform {
public:
    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 mn, Vector2 mx) { anchorMin_ = mn; anchorMax_ = mx; }
    void SetPivot(Vector2 v) { pivot_ = v; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    Vector2 OffsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
    Vector2 OffsetMax() const { return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_); }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Anchors 0,0–1,1 with zero offsets: fills the parent.
    void Stretch() { SetAnchors({0, 0}, {1, 1}); sizeDelta_ = {}; anchoredPosition_ = {}; }
    // Sets the size: for unstretched axes the size delta, for stretched ones what remains.
    void SetSize(Vector2 size);
    // Stand-alone size, used when there is no rect parent (the canvas root).
    void SetRootSize(Vector2 size) { rootSize_ = size; }

    // The rectangle in this element's own local space (pivot at the origin).
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Axis-aligned world rectangle around the corners.
    Rect WorldRect() const;

    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 p) override;

private:
    Rect ParentRect() const;
    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{}, sizeDelta_{100, 100};
    Vector2 rootSize_{0, 0};
};

}  // namespace engine
