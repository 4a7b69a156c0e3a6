// ServiceRoutines.h — the routines the ad fronts share: the pause between interstitials, the end
// of an interstitial and the back-off of failed loads (delayed calls themselves are
// FrameWorkUtility's InSeconds and InRealSeconds).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/OwnedAction.h"
#include "engine/core/Routine.h"

namespace propbox {

// The pause between interstitials on `host`: `done` turns true after the remote
// "ads_interval_android" seconds in real time; a pause already running in `pause` is replaced.
engine::RoutineHandle RestartAdPause(engine::Component& host, engine::RoutineHandle& pause, bool& done);
// The end of an interstitial of either ad front: the continuation waiting in `pending` runs
// once (unless `run` is false: the user went elsewhere through the ad, or its owner is gone) and
// a new pause starts, the app is no longer inside an ad, and `reload` runs 0.5 s later.
void FinishInterstitial(engine::Component& host, engine::OwnedAction& pending, bool& done,
                        engine::RoutineHandle& pause, std::function<void()> reload, bool run = true);
// 2^min(6, attempts) seconds: 2, 4, 8, 16, 32, then 64 for every further failure.
float RetryDelaySeconds(int attempts);

}  // namespace propbox
