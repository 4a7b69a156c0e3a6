// SpawnBomb.h — places a copy of a bomb's template under its own object when InstantiateBomb
// carries that bomb's BombData.
#pragma once

#include <any>

#include "core/TypeName.h"
#include "engine/core/Engine.h"

namespace propbox {

class SpawnBomb : public engine::Component {
    PROPBOX_TYPE_NAME(SpawnBomb)
public:
    void Start() override;
    void OnDestroy() override;
    void Spawn(const std::any& arg);

private:
    void OnInstantiateBomb(std::any arg) { Spawn(arg); }
    bool listening_ = false;
};

}  // namespace propbox
