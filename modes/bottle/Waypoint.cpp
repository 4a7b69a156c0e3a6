/*
 * Turns a path's point offsets into world positions, around the origin recorded at Start.
 */
#include "modes/bottle/Waypoint.h"

namespace propbox {

engine::Vector3 Waypoint::CurrentPosition() const {
    return _gameStarted ? _currentPosition : GetTransform().Position();
}

engine::Vector3 Waypoint::GetWaypointPosition(int index) const {
    if (points.empty()) return CurrentPosition();
    // Wraps both ways round the closed path: with 4 points, index 5 gives 1 and -1 gives 3.
    const size_t i = size_t(((index % int(points.size())) + int(points.size())) % int(points.size()));
    return CurrentPosition() + points[i];
}

void Waypoint::Start() {
    _currentPosition = GetTransform().Position();
    _gameStarted = true;
}

}  // namespace propbox
