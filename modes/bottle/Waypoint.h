// Waypoint.h — a closed path of the bottle shooter: its points as offsets from the path's
// position, the travel direction and the shape family that decides a bottle's first point. The
// path records its world position when it starts (when its level has arrived).
#pragma once

#include <vector>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "modes/bottle/rules/BottleType.h"

namespace propbox {

class Waypoint : public engine::Component {
    PROPBOX_TYPE_NAME(Waypoint)
public:
    std::vector<engine::Vector3> points;   // offsets from the path's position (authored)
    bool forwardDirection = false;         // travel towards lower indices
    FrameType frameType = FrameType::square;
    engine::Vector3 _currentPosition{};
    bool _gameStarted = false;

    const std::vector<engine::Vector3>& Points() const { return points; }
    // The recorded world position, or where the path stands now before it has started.
    engine::Vector3 CurrentPosition() const;
    engine::Vector3 GetWaypointPosition(int index) const;

    void Start() override;
};

}  // namespace propbox
