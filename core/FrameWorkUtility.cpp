/*
 * Implements the app's shared helpers for interface groups, angles, triangle tests, number text,
 * delayed callbacks and object trees. Most are independent calls that keep no state. The timers
 * pair a small coroutine, which waits and then calls back, with a public function that starts it
 * on the host component and returns its handle.
 */
#include "core/FrameWorkUtility.h"

#include <cmath>
#include <cstdlib>

#include "audio/PoolElement.h"
#include "audio/PoolManager.h"

namespace propbox {

void FrameWorkUtility::Log(const std::exception& e) { engine::Log::Error("[Exception]{0}", e.what()); }
void FrameWorkUtility::Log(const std::string& m) { engine::Log::Error("[Exception]{0}", m); }

void FrameWorkUtility::SetActive(engine::CanvasGroup* group, bool isActive, float fadeTime) {
    if (!group) return;
    engine::Tweens::Kill(*group);
    engine::Tweens::Fade(*group, isActive ? 1.0f : 0.0f, fadeTime);
    group->blocksRaycasts = isActive;
}

// Unlike SetActive this leaves running tweens alone, so a fade still in progress can go on
// changing the alpha set here.
void FrameWorkUtility::IsVisible(engine::CanvasGroup* group, bool isVisible, float minAlpha) {
    if (!group) return;
    group->alpha = isVisible ? 1.0f : minAlpha;
    group->blocksRaycasts = isVisible;
}

std::string FrameWorkUtility::LogVector2(engine::Vector2 v) {
    return engine::Format("{0}  {1}", v.x, v.y);
}

// For example 450 leaves a remainder of 90 and stays there, while 270 is over 180 and becomes -90.
float FrameWorkUtility::WrapAngle(float a) {
    float r = std::fmod(a, 360.0f);
    return r > 180.0f ? r - 360.0f : r;
}

float FrameWorkUtility::UnwrapAngle(float a) {
    if (a >= 0) return a;
    // -450 is negated to 450, leaves a remainder of 90 and gives 270.
    return 360.0f - std::fmod(-a, 360.0f);
}

engine::Vector3 FrameWorkUtility::WrapRotation(engine::Quaternion q) {
    engine::Vector3 e = q.EulerAngles();
    return {WrapAngle(e.x), WrapAngle(e.y), WrapAngle(e.z)};
}

// Twice the signed area of the triangle, positive when p1, p2, p3 run anticlockwise with y up:
// (1,0), (0,1), (0,0) gives 1. Zero means the three lie on one line.
float FrameWorkUtility::sign(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3) {
    return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}

bool FrameWorkUtility::PointInTriangle(engine::Vector2 pt, engine::Vector2 v1, engine::Vector2 v2, engine::Vector2 v3) {
    float d1 = sign(pt, v1, v2), d2 = sign(pt, v2, v3), d3 = sign(pt, v3, v1);
    // The point is outside only if it lies on different sides of two edges. Testing for mixed
    // signs, not for one fixed sign, makes the corners work in either winding order.
    bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

bool FrameWorkUtility::IsVisible(const engine::Camera& camera, engine::Vector3 position) {
    engine::Vector3 v = camera.WorldToViewportPoint(position);
    // The depth test is needed because a point behind the camera can still project into the 0 to 1
    // range.
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z > 0;
}

namespace {
std::string Grouped(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // Built from the last digit forward, with a comma before each further group of three; the
        // count test avoids one after the final digit. 123000 becomes "123,000".
        if (count && count % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
        ++count;
    }
    return n < 0 ? "-" + out : out;
}
}  // namespace

std::string FrameWorkUtility::ToString(long long n) {
    long long a = n < 0 ? -n : n;
    if (a <= 10000) return std::to_string(n);
    // Integer division cuts toward zero and never rounds up: 12345 gives "12,000", -12345 gives
    // "-12,000", and 1999999 gives "1M" below.
    if (a <= 999999) return Grouped(n / 1000 * 1000);
    if (a <= 999999999) return std::to_string(n / 1000000) + "M";
    return std::to_string(n / 1000000000) + "B";
}

std::string FrameWorkUtility::IntToBinaryString(long long n, int length) {
    std::string s;
    // Unsigned, so the right shift brings in zeros and the loop ends for negative numbers too;
    // those come out as 64 digits.
    unsigned long long u = static_cast<unsigned long long>(n);
    // The body runs at least once so that 0 yields "0". The length is only a minimum: 5 with
    // length 8 gives "00000101", but longer results are not cut.
    do { s.insert(s.begin(), char('0' + (u & 1))); u >>= 1; } while (u);
    while (int(s.size()) < length) s.insert(s.begin(), '0');
    return s;
}

// Succeeds more often the higher the target, with one new random draw per call.
bool FrameWorkUtility::GetRating(float target) { return target >= engine::Engine::Current().GetRandom().Value(); }

namespace {
// The callbacks of these routines are taken by value because the coroutine outlives the call that
// started it; a reference would dangle after the first wait.
engine::Routine AfterEndOfFrame(std::function<void()> cb) { co_await engine::WaitEndOfFrame{}; if (cb) cb(); }
engine::Routine AfterFrames(int n, std::function<void()> cb) {
    // A count of zero or less skips the waiting and goes straight to the callback; AfterSteps does
    // the same.
    for (int i = 0; i < n; ++i) co_await engine::NextFrame{};
    if (cb) cb();
}
engine::Routine AfterSteps(int n, std::function<void()> cb) {
    for (int i = 0; i < n; ++i) co_await engine::WaitPhysicsStep{};
    if (cb) cb();
}
engine::Routine AfterSeconds(float s, std::function<void()> cb) { co_await engine::WaitSeconds(s); if (cb) cb(); }
engine::Routine AfterRealSeconds(float s, std::function<void()> cb) { co_await engine::WaitRealSeconds(s); if (cb) cb(); }
// The first call comes after both delays: s = 2 and interval = 1 call back at about 3, 4 and 5
// seconds.
engine::Routine Interval(engine::Component* host, float s, float interval, std::function<void()> cb) {
    co_await engine::WaitSeconds(s);
    for (;;) {
        // Checked before each wait, not after it, so a host deactivated during a wait still gets
        // that one call. Ending here is final; activating the host again does not resume the
        // routine.
        if (!host->GetSceneObject().ActiveInHierarchy()) co_return;
        co_await engine::WaitSeconds(interval);
        if (cb) cb();
    }
}
}  // namespace

engine::RoutineHandle FrameWorkUtility::OnEndOfFrame(engine::Component& host, std::function<void()> cb) {
    return host.StartRoutine(AfterEndOfFrame(std::move(cb)));
}
engine::RoutineHandle FrameWorkUtility::InUpdates(engine::Component& host, int frames, std::function<void()> cb) {
    return host.StartRoutine(AfterFrames(frames, std::move(cb)));
}
engine::RoutineHandle FrameWorkUtility::InFixedUpdates(engine::Component& host, int steps, std::function<void()> cb) {
    return host.StartRoutine(AfterSteps(steps, std::move(cb)));
}
engine::RoutineHandle FrameWorkUtility::InSeconds(engine::Component& host, float s, std::function<void()> cb) {
    return host.StartRoutine(AfterSeconds(s, std::move(cb)));
}
engine::RoutineHandle FrameWorkUtility::InRealSeconds(engine::Component& host, float s, std::function<void()> cb) {
    return host.StartRoutine(AfterRealSeconds(s, std::move(cb)));
}
engine::RoutineHandle FrameWorkUtility::InSecondsInterval(engine::Component& host, float s, float interval, std::function<void()> cb) {
    return host.StartRoutine(Interval(&host, s, interval, std::move(cb)));
}

void FrameWorkUtility::DOPunchScaleEff(engine::Transform* target, float punch, engine::Ease ease) {
    if (!target) return;
    engine::Tweens::Kill(*target);
    engine::Tweens::PunchScale(*target, {punch, punch, punch}, 0.15f, 2, 1).SetEase(ease);
}

void FrameWorkUtility::SetLayerRecursively(engine::SceneObject& o, int layer) {
    o.SetLayer(layer);
    for (engine::Transform* c : o.GetTransform().Children()) SetLayerRecursively(c->GetSceneObject(), layer);
}

void GameobjectExtension::DestroyAllChild(engine::SceneObject& o) {
    for (engine::Transform* c : o.GetTransform().Children()) engine::Destroy(c->GetSceneObject());
}

void GameobjectExtension::DespawnAllChild(engine::SceneObject& o) {
    // Works on a copy, since despawning or destroying a child may change the parent's list during
    // the loop.
    std::vector<engine::Transform*> children = o.GetTransform().Children();
    for (engine::Transform* c : children) {
        // Pooled children go back to the pool and the rest are destroyed. With no pool manager a
        // pooled child is left in place.
        if (c->GetSceneObject().GetComponent<PoolElement>()) {
            if (auto* pm = PoolManager::Instance()) pm->DespawnObject(c);
        } else {
            engine::Destroy(c->GetSceneObject());
        }
    }
}

}  // namespace propbox
