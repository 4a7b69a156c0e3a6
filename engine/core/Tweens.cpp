/*
 * Builds the tweens that move, turn, scale and resize transforms, and passes calls, sequences and
 * kills on to the current engine's tween manager. Most shortcuts go through On, which wraps a
 * getter and a setter around a bare pointer to the component and then targets the tween at it.
 * Nothing is read from the transform here: the getter runs when the tween starts, so a delayed
 * tween leaves from wherever the transform is by then. Rotation by Euler angles needs its start
 * and end worked out together, so it drives a plain 0 to 1 progress value instead.
 */
#include "engine/core/Tweens.h"

namespace engine::Tweens {

using detail::On;

namespace {
TweenManager& M() { return Engine::Current().Tweens(); }
}  // namespace

TweenHandle Move(Transform& t, Vector3 to, float d) {
    // Writes the whole vector on each step, so a single-axis tween running on the same transform
    // loses its change whenever this one is applied after it.
    return On<Vector3>(t, [](Transform& x) { return x.Position(); }, [](Transform& x, const Vector3& v) { x.SetPosition(v); }, to, d);
}
TweenHandle MoveX(Transform& t, float to, float d) {
    // The setter reads the position afresh and replaces one component, so tweens of x, y and z can
    // run side by side, each with its own ease and duration. Keeping the vector from the start
    // would undo the other axes on each step.
    return On<float>(t, [](Transform& x) { return x.Position().x; },
                     [](Transform& x, const float& v) { Vector3 p = x.Position(); p.x = v; x.SetPosition(p); }, to, d);
}
TweenHandle MoveY(Transform& t, float to, float d) {
    return On<float>(t, [](Transform& x) { return x.Position().y; },
                     [](Transform& x, const float& v) { Vector3 p = x.Position(); p.y = v; x.SetPosition(p); }, to, d);
}
TweenHandle MoveZ(Transform& t, float to, float d) {
    return On<float>(t, [](Transform& x) { return x.Position().z; },
                     [](Transform& x, const float& v) { Vector3 p = x.Position(); p.z = v; x.SetPosition(p); }, to, d);
}
TweenHandle LocalMove(Transform& t, Vector3 to, float d) {
    return On<Vector3>(t, [](Transform& x) { return x.LocalPosition(); }, [](Transform& x, const Vector3& v) { x.SetLocalPosition(v); }, to, d);
}
TweenHandle LocalMoveX(Transform& t, float to, float d) {
    // Works as MoveX does, but reads and writes the position relative to the parent, so the tween
    // stays correct while the parent itself moves.
    return On<float>(t, [](Transform& x) { return x.LocalPosition().x; },
                     [](Transform& x, const float& v) { Vector3 p = x.LocalPosition(); p.x = v; x.SetLocalPosition(p); }, to, d);
}
TweenHandle LocalMoveY(Transform& t, float to, float d) {
    return On<float>(t, [](Transform& x) { return x.LocalPosition().y; },
                     [](Transform& x, const float& v) { Vector3 p = x.LocalPosition(); p.y = v; x.SetLocalPosition(p); }, to, d);
}
TweenHandle LocalMoveZ(Transform& t, float to, float d) {
    return On<float>(t, [](Transform& x) { return x.LocalPosition().z; },
                     [](Transform& x, const float& v) { Vector3 p = x.LocalPosition(); p.z = v; x.SetLocalPosition(p); }, to, d);
}

namespace {
// Euler angles nearest to `from` that give the same rotation as `to` (shortest way per axis).
Vector3 Nearest(Vector3 from, Vector3 to) {
    Vector3 r = to;
    for (int i = 0; i < 3; ++i) {
        // fmod leaves a difference strictly between -360 and 360, and the two corrections bring it
        // within -180 to 180. From 350 to 10, the difference is -340, which becomes 20, so the
        // result is 370 and the turn goes forward by 20 degrees. The result may lie outside 0 to
        // 360, and must not be wrapped, or the interpolation would take the long way round.
        float delta = std::fmod(to[i] - from[i], 360.0f);
        if (delta > 180) delta -= 360;
        if (delta < -180) delta += 360;
        r[i] = from[i] + delta;
    }
    return r;
}
TweenHandle RotateImpl(Transform& t, Vector3 euler, float d, RotateMode mode, bool local) {
    Transform* p = &t;
    // The tweened float is only the progress from 0 to 1. The getter and setter passed here are
    // placeholders, replaced below before the tween starts.
    auto h = M().To<float>([] { return 0.0f; }, nullptr, 1.0f, d);
    // Start values are read when the tween starts, so the setter is bound in Startup through a
    // shared state captured by both lambdas.
    struct State { Vector3 from, to; bool ready = false; };
    auto st = std::make_shared<State>();
    // The cast holds because To<float> takes its tween from the pool of Tweener<float>; changing
    // the type argument above means changing it here too.
    auto* tw = static_cast<Tweener<float>*>(h.Get());
    // Startup calls the getter once, which makes it the place to capture both angles. It returns 0
    // so that the progress starts there.
    tw->getter = [p, st, euler, mode, local] {
        st->from = local ? p->LocalEulerAngles() : p->EulerAngles();
        // With a start of 0 and a goal of 720, Fast finds a difference of 0 and does not turn,
        // while FastBeyond360 keeps 720 and makes two full turns.
        st->to = mode == RotateMode::Fast ? Nearest(st->from, euler) : euler;
        st->ready = true;
        return 0.0f;
    };
    tw->setter = [p, st, local](const float& k) {
        // Unclamped because eases such as OutBack take the progress past 1, and clamping would cut
        // off the overshoot. Each step is computed from the stored angles, not from the current
        // rotation, so no error builds up.
        Quaternion q = Quaternion::Euler(Vector3::LerpUnclamped(st->from, st->to, k));
        if (local) p->SetLocalRotation(q); else p->SetRotation(q);
    };
    // Both lambdas hold a bare pointer to the transform. The target is what ends the tween when
    // the transform is destroyed; without it a later step would write through a dangling pointer.
    h.SetTarget(t);
    return h;
}
}  // namespace

TweenHandle Rotate(Transform& t, Vector3 e, float d, RotateMode m) { return RotateImpl(t, e, d, m, false); }
TweenHandle LocalRotate(Transform& t, Vector3 e, float d, RotateMode m) { return RotateImpl(t, e, d, m, true); }
TweenHandle RotateQuaternion(Transform& t, Quaternion to, float d) {
    // Goes through Quaternion::Slerp in Tweener rather than through angles per axis, so it has no
    // way to ask for extra full turns.
    return On<Quaternion>(t, [](Transform& x) { return x.Rotation(); }, [](Transform& x, const Quaternion& q) { x.SetRotation(q); }, to, d);
}
TweenHandle Scale(Transform& t, Vector3 to, float d) {
    return On<Vector3>(t, [](Transform& x) { return x.LocalScale(); }, [](Transform& x, const Vector3& v) { x.SetLocalScale(v); }, to, d);
}
// Drives all three axes through the vector overload, so unequal scales converge on the same value
// instead of keeping their proportions.
TweenHandle Scale(Transform& t, float to, float d) { return Scale(t, Vector3{to, to, to}, d); }
TweenHandle ScaleX(Transform& t, float to, float d) {
    return On<float>(t, [](Transform& x) { return x.LocalScale().x; },
                     [](Transform& x, const float& v) { Vector3 s = x.LocalScale(); s.x = v; x.SetLocalScale(s); }, to, d);
}
TweenHandle ScaleY(Transform& t, float to, float d) {
    return On<float>(t, [](Transform& x) { return x.LocalScale().y; },
                     [](Transform& x, const float& v) { Vector3 s = x.LocalScale(); s.y = v; x.SetLocalScale(s); }, to, d);
}
TweenHandle ScaleZ(Transform& t, float to, float d) {
    return On<float>(t, [](Transform& x) { return x.LocalScale().z; },
                     [](Transform& x, const float& v) { Vector3 s = x.LocalScale(); s.z = v; x.SetLocalScale(s); }, to, d);
}
TweenHandle PunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    // Punch makes a tween type of its own, which On cannot build, so the lambdas and the target
    // are set up by hand here.
    auto h = M().Punch([p] { return p->LocalScale(); }, [p](const Vector3& v) { p->SetLocalScale(v); }, punch, d, vibrato, elasticity);
    h.SetTarget(t);
    return h;
}
TweenHandle PunchPosition(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    auto h = M().Punch([p] { return p->LocalPosition(); }, [p](const Vector3& v) { p->SetLocalPosition(v); }, punch, d, vibrato, elasticity);
    h.SetTarget(t);
    return h;
}
TweenHandle AnchorPos(RectTransform& t, Vector2 to, float d) {
    return On<Vector2>(t, [](RectTransform& x) { return x.AnchoredPosition(); },
                       [](RectTransform& x, const Vector2& v) { x.SetAnchoredPosition(v); }, to, d);
}
TweenHandle AnchorPosX(RectTransform& t, float to, float d) {
    // Keeps whatever y the rectangle has at the moment of each write, so it can run together with
    // AnchorPosY.
    return On<float>(t, [](RectTransform& x) { return x.AnchoredPosition().x; },
                     [](RectTransform& x, const float& v) { x.SetAnchoredPosition({v, x.AnchoredPosition().y}); }, to, d);
}
TweenHandle AnchorPosY(RectTransform& t, float to, float d) {
    return On<float>(t, [](RectTransform& x) { return x.AnchoredPosition().y; },
                     [](RectTransform& x, const float& v) { x.SetAnchoredPosition({x.AnchoredPosition().x, v}); }, to, d);
}
TweenHandle SizeDelta(RectTransform& t, Vector2 to, float d) {
    return On<Vector2>(t, [](RectTransform& x) { return x.SizeDelta(); },
                       [](RectTransform& x, const Vector2& v) { x.SetSizeDelta(v); }, to, d);
}
TweenHandle DelayedCall(const Object& owner, float delay, std::function<void()> f, bool ignoreTimeScale) {
    return M().DelayedCall(owner, delay, std::move(f), ignoreTimeScale);
}
TweenHandle DetachedCall(float delay, std::function<void()> f) { return M().DetachedCall(delay, std::move(f)); }
SequenceHandle NewSequence(const Object& owner) { return M().NewSequence(owner); }
// The shortcuts above target the transform component itself, so that component is the object to
// pass here.
int Kill(const Object& target, bool complete) { return M().Kill(target, complete); }
int KillById(const std::string& id, bool complete) { return M().KillById(id, complete); }
bool IsTweening(const Object& target) { return M().IsTweening(target); }

}  // namespace engine::Tweens
