// Spawner.h — a set of points a level may mark spawn places with; it records its world
// position before its first frame. Nothing in the game reads it.
#pragma once

#include <vector>

#include "core/TypeName.h"
#include "engine/core/Engine.h"

namespace propbox {

class Spawner : public engine::Component {
    PROPBOX_TYPE_NAME(Spawner)
public:
    std::vector<engine::Vector3> points;
    engine::Vector3 _currentPosition{};

    const std::vector<engine::Vector3>& Points() const { return points; }
    void Start() override { _currentPosition = GetTransform().Position(); }
};

}  // namespace propbox
