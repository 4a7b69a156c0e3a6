#include "services/ServiceRoutines.h"

#include <algorithm>
#include <utility>

#include "services/AdsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/RemoteConfigControl.h"

namespace propbox {

namespace {
engine::Routine AfterReal(float seconds, std::function<void()> action) {
    co_await engine::WaitRealSeconds(seconds);
    if (action) action();
}
engine::Routine AfterScaled(float seconds, std::function<void()> action) {
    co_await engine::WaitSeconds(seconds);
    if (action) action();
}
// The pause itself: the remote interval in real seconds, then `done`.
engine::Routine WaitEndAdsInterval(bool& done) {
    co_await engine::WaitRealSeconds(float(RemoteConfigControl::AdsIntervalSeconds()));
    done = true;
}
}  // namespace

engine::RoutineHandle RestartAdPause(engine::Component& host, engine::RoutineHandle& pause, bool& done) {
    if (pause) host.StopRoutine(pause);
    pause = host.StartRoutine(WaitEndAdsInterval(done));
    return pause;
}

void FinishInterstitial(engine::Component& host, std::function<void()>& pending, bool& done,
                        engine::RoutineHandle& pause, std::function<void()> reload) {
    if (pending) {
        std::function<void()> action = std::exchange(pending, nullptr);
        RunAction(action);
        done = false;
        RestartAdPause(host, pause, done);
    }
    AppOpenAdManager::ResumeFromAds = false;
    CallAfterRealSeconds(host, 0.5f, std::move(reload));
}

engine::RoutineHandle CallAfterRealSeconds(engine::Component& host, float seconds, std::function<void()> action) {
    return host.StartRoutine(AfterReal(seconds, std::move(action)));
}

engine::RoutineHandle CallAfterSeconds(engine::Component& host, float seconds, std::function<void()> action) {
    return host.StartRoutine(AfterScaled(seconds, std::move(action)));
}

float RetryDelaySeconds(int attempts) { return float(1 << std::clamp(attempts, 0, 6)); }

}  // namespace propbox
