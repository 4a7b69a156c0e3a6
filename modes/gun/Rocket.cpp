/*
 * Fire schedules the blast for kFlightTime later and tracks it in tweenList2, so that Clear can
 * cancel a rocket still in flight.
 */
#include "modes/gun/Rocket.h"

namespace propbox {

namespace {
const std::string kClearRocket = "Clear rocket ++++++++++++++++++++++++++++++++++++++";
}

void Rocket::Fire() {
    Track(tweenList2, After(kFlightTime, [this] { Blast(kRocketBlastLife); }));
}

void Rocket::Clear() {
    engine::Log::Write(engine::LogLevel::Debug, kClearRocket);
    Bomb::Clear();
    for (engine::TweenHandle& h : tweenList2) h.Kill();
    tweenList2.clear();
}

}  // namespace propbox
