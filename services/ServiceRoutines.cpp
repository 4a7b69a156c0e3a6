#include "services/ServiceRoutines.h"

#include <algorithm>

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
}  // namespace

engine::RoutineHandle CallAfterRealSeconds(engine::Component& host, float seconds, std::function<void()> action) {
    return host.StartRoutine(AfterReal(seconds, std::move(action)));
}

engine::RoutineHandle CallAfterSeconds(engine::Component& host, float seconds, std::function<void()> action) {
    return host.StartRoutine(AfterScaled(seconds, std::move(action)));
}

float RetryDelaySeconds(int attempts) { return float(1 << std::clamp(attempts, 0, 6)); }

}  // namespace propbox
