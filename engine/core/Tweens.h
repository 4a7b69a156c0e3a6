// Tweens.h — shortcuts that tween transforms, each targeted at the component it changes (so
// Tweens::Kill(component) ends them) and ended silently if that component dies. The UI's and
// the world's shortcuts live beside their types (engine/ui/UiTweens.h, engine/world/WorldTweens.h).
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine::Tweens {

namespace detail {
// A tween of one property of `target`, read through `get` and written through `set` (both
// called with the target), and targeted at it. The building block of every shortcut.
template <class T, class Obj, class Get, class Set>
TweenHandle On(Obj& target, Get get, Set set, T to, float duration) {
    Obj* p = &target;
    TweenHandle h = Engine::Current().Tweens().To<T>([p, get] { return get(*p); },
                                                     [p, set](const T& v) { set(*p, v); }, to, duration);
    h.SetTarget(target);
    return h;
}
// A tween of a field of `owner` written in place, targeted at the owner.
template <class T, class Obj>
TweenHandle InPlace(Obj& owner, T* field, T to, float duration) {
    TweenHandle h = Engine::Current().Tweens().To<T>(field, to, duration);
    h.SetTarget(owner);
    return h;
}
}  // namespace detail

enum class RotateMode { Fast, FastBeyond360 };

// A value written in place; it must outlive the tween (target the tween at its owner).
template <class T>
TweenHandle To(T* target, T end, float duration) {
    return Engine::Current().Tweens().To<T>(target, end, duration);
}
// Any value through a getter and a setter.
template <class T>
TweenHandle To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
    return Engine::Current().Tweens().To<T>(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Move(Transform& t, Vector3 to, float duration);
TweenHandle MoveX(Transform& t, float to, float duration);
TweenHandle MoveY(Transform& t, float to, float duration);
TweenHandle MoveZ(Transform& t, float to, float duration);
TweenHandle LocalMove(Transform& t, Vector3 to, float duration);
TweenHandle LocalMoveX(Transform& t, float to, float duration);
TweenHandle LocalMoveY(Transform& t, float to, float duration);
TweenHandle LocalMoveZ(Transform& t, float to, float duration);
TweenHandle Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle RotateQuaternion(Transform& t, Quaternion to, float duration);
TweenHandle Scale(Transform& t, Vector3 to, float duration);
TweenHandle Scale(Transform& t, float to, float duration);
TweenHandle ScaleX(Transform& t, float to, float duration);
TweenHandle ScaleY(Transform& t, float to, float duration);
TweenHandle ScaleZ(Transform& t, float to, float duration);
// Shakes the local scale by `punch` and returns to it; vibrato is the number of swings,
// elasticity (0–1) how far it swings back past the start.
TweenHandle PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle AnchorPos(RectTransform& t, Vector2 to, float duration);
TweenHandle AnchorPosX(RectTransform& t, float to, float duration);
TweenHandle AnchorPosY(RectTransform& t, float to, float duration);
TweenHandle SizeDelta(RectTransform& t, Vector2 to, float duration);

// A call after `delay` seconds that belongs to `owner` and ends unrun with it.
TweenHandle DelayedCall(const Object& owner, float delay, std::function<void()> f, bool ignoreTimeScale = true);
// A call on real time that belongs to nobody, for device switches that must happen even when
// the asker is gone (the torch going off); it must capture nothing that lives in a scene.
TweenHandle DetachedCall(float delay, std::function<void()> f);
SequenceHandle NewSequence(const Object& owner);   // its callbacks end with `owner`

int Kill(const Object& target, bool complete = false);
int KillById(const std::string& id, bool complete = false);
bool IsTweening(const Object& target);

}  // namespace engine::Tweens
