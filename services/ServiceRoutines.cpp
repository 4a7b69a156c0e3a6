/*
 * Closes an interstitial and times the pause after it, working on a flag, a routine handle and a
 * pending action that the caller owns.
 */
#include "services/ServiceRoutines.h"

#include <algorithm>
#include <utility>

#include "core/FrameWorkUtility.h"
#include "services/AdsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/RemoteConfigControl.h"

namespace propbox {

namespace {
// The pause itself: the remote interval in real seconds, then `done`.
engine::Routine WaitEndAdsInterval(bool& done) {
    // `done` is a reference held across the wait, so the flag must outlive the routine or the
    // routine be stopped first.
    co_await engine::WaitRealSeconds(float(RemoteConfigControl::AdsIntervalSeconds()));
    done = true;
}
}  // namespace

engine::RoutineHandle RestartAdPause(engine::Component& host, engine::RoutineHandle& pause, bool& done) {
    if (pause) host.StopRoutine(pause);
    pause = host.StartRoutine(WaitEndAdsInterval(done));
    return pause;
}

void FinishInterstitial(engine::Component& host, engine::OwnedAction& pending, bool& done,
                        engine::RoutineHandle& pause, std::function<void()> reload, bool run) {
    if (pending) {
        // `pending` is emptied before the action runs, so a request the action itself stores there
        // is not wiped.
        engine::OwnedAction action = std::exchange(pending, engine::OwnedAction{});
        if (run) RunAction(action);
        done = false;
        RestartAdPause(host, pause, done);
    }
    AppOpenAdManager::ResumeFromAds = false;
    FrameWorkUtility::InRealSeconds(host, 0.5f, std::move(reload));
}

// 3 attempts give 1 << 3 = 8 s; 9 are clamped to 6 and give 64 s.
float RetryDelaySeconds(int attempts) { return float(1 << std::clamp(attempts, 0, 6)); }

}  // namespace propbox
