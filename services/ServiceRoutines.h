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
// 2^min(6, attempts) seconds: 2, 4, 8, 16, 32, then 64 for every further failure.
float RetryDelaySeconds(int attempts);

}  // namespace propbox
