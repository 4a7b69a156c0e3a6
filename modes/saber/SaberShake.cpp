/*
 * Each update, while the screen is showing a lit saber, tests the accelerometer first and then the
 * finger's recent travel, and either can call Swing on the saber. Finger positions go into a small
 * ring of timed samples, from which the drag speed is measured.
 */
#include "modes/saber/SaberShake.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "modes/saber/BaseSaber.h"
#include "modes/saber/DataSaberUser.h"
#include "modes/saber/rules/SaberRules.h"
#include "modes/saber/SaberFire.h"
#include "modes/saber/ScreenSaberSimulation.h"

namespace propbox {

void SaberShake::Start() {
    if (!dataUser && DataManager::HasInstance()) dataUser = DataManager::Instance()->GetData<DataSaberUser>();
}

// Asks for a frame at once only while a lit saber is on show and the device has an accelerometer,
// since a shake can be noticed only by reading the sensor.
double SaberShake::NextFrameNeeded() const {
    const ScreenSaberSimulation* screen = screenSaberSimulation.Get();
    const BaseSaber* saber = screen && screen->isShowing ? screen->currentSaber.Get() : nullptr;
    const bool sensing = saber && saber->IsOn && GetSceneObject().GetEngine().GetInput().HasAccelerometer();
    return sensing ? 0 : kNoFrameNeeded;
}

void SaberShake::Update() {
    ScreenSaberSimulation* screen = screenSaberSimulation.Get();
    BaseSaber* saber = screen && screen->isShowing ? screen->currentSaber.Get() : nullptr;
    if (!saber || !saber->IsOn) {
        ForgetDrag();
        return;
    }
    engine::Engine& e = GetSceneObject().GetEngine();
    const engine::Input& in = e.GetInput();

    const engine::Vector3 a = in.Acceleration();
    const DataSaberUser* user = dataUser.Get();
    // With no user data the shake counts as switched on. The sign of the sideways acceleration
    // picks the swing's direction.
    if ((!user || user->IsShakeOn()) && saber_rules::IsShake(a.x, a.y))
        saber->Swing(saber_rules::ShakeStrength(a.x, a.y), a.x < 0 ? -1.0f : 1.0f);

    // A drag counts only while the finger that lit the saber is still on the press area.
    const SaberFire* fire = saberFire.Get();
    if (!fire || !fire->IsHeld() || !in.PointerHeld()) {
        ForgetDrag();
        return;
    }
    const double now = e.GetTime().unscaledTime;
    const engine::Vector2 at = engine::Canvas::ScreenToCanvas(e, in.PointerPosition());
    samples_[size_t(next_)] = {at, now};
    next_ = (next_ + 1) % int(samples_.size());
    if (count_ < int(samples_.size())) ++count_;
    // The speed over the oldest sample within the window.
    const Sample* oldest = nullptr;
    for (int i = 0; i < count_; ++i) {
        const Sample& s = samples_[size_t(i)];
        // The small tolerance keeps a sample lying right on the window's edge from being lost to
        // rounding.
        if (now - s.time <= double(kDragWindow) + 1e-6 && (!oldest || s.time < oldest->time)) oldest = &s;
    }
    // When only this frame's sample fits the window the time span is zero, and returning here
    // avoids dividing by it.
    if (!oldest || now - oldest->time <= 0) return;
    const engine::Vector2 moved = at - oldest->at;
    const float speed = moved.Magnitude() / float(now - oldest->time);
    if (!saber_rules::IsFastDrag(speed)) return;
    // The longer axis decides the direction: a move of (-30, 10) gives -30, so the swing goes to
    // -1.
    const float across = std::fabs(moved.x) >= std::fabs(moved.y) ? moved.x : moved.y;
    saber->Swing(saber_rules::DragStrength(speed), across < 0 ? -1.0f : 1.0f);
}

}  // namespace propbox
