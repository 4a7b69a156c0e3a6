// ServiceRoutines.h — delayed calls for the services' retries, pauses and network latency:
// routines on a host component that wait in real time (not slowed by the game's time scale)
// and stop with their host.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace propbox {

engine::RoutineHandle CallAfterRealSeconds(engine::Component& host, float seconds, std::function<void()> action);
engine::RoutineHandle CallAfterSeconds(engine::Component& host, float seconds, std::function<void()> action);
// The pause between interstitials on `host`: `done` turns true after the remote
// "ads_interval_android" seconds in real time; a pause already running in `pause` is replaced.
engine::RoutineHandle RestartAdPause(engine::Component& host, engine::RoutineHandle& pause, bool& done);
// The end of an interstitial of either ad front: the continuation waiting in `pending` runs
// once and a new pause starts, the app is no longer inside an ad, and `reload` runs 0.5 s later.
void FinishInterstitial(engine::Component& host, std::function<void()>& pending, bool& done,
                        engine::RoutineHandle& pause, std::function<void()> reload);
// 2^min(6, attempts) seconds: 2, 4, 8, 16, 32, then 64 for every further failure.
float RetryDelaySeconds(int attempts);

}  // namespace propbox
