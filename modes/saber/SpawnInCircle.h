// SpawnInCircle.h — a designer's tool: places the listed objects evenly on a circle of `radius`
// in the horizontal plane, each keeping its height.
#pragma once

#include <vector>

#include "core/TypeName.h"
#include "engine/core/Engine.h"

namespace propbox {

class SpawnInCircle : public engine::Component {
    PROPBOX_TYPE_NAME(SpawnInCircle)
public:
    float radius = 1;
    std::vector<engine::Handle<engine::Transform>> tfList;

    void Spawn();
};

}  // namespace propbox
