// SpawnBomb.h — places a copy of a bomb's template under its own object when InstantiateBomb
// carries that bomb's BombData, and writes the bomb's name into its title.
#pragma once

#include <any>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace propbox {

class SpawnBomb : public engine::Component {
    PROPBOX_TYPE_NAME(SpawnBomb)
public:
    engine::Handle<engine::Text> title;   // authored: the screen's title, or none

    void Start() override;
    void OnDestroy() override;
    void Spawn(const std::any& arg);

private:
    void OnInstantiateBomb(std::any arg) { Spawn(arg); }
    bool listening_ = false;
};

}  // namespace propbox
