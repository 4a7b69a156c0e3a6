// LevelConfig.h — one entry of the bottle shooter's level list: the level object's template,
// the boss's portrait and hit points and the banner shown when the level starts; and the
// bottle record type the list's format keeps beside it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Sprite.h"
#include "modes/bottle/rules/BottleType.h"

namespace propbox {

struct LevelConfig {
    std::shared_ptr<const engine::Prefab> gameLevel;   // the level object (carries a GameLevelBottle)
    float speedMove = 1;                                // the level's default bottle speed, as authored
    engine::Sprite avtBoss;                             // the boss's portrait
    float maxHealthBoss = 0;                            // hits the boss takes
    std::optional<std::string> notification;            // locale key of the banner, if any
};

// A bottle's colour and size as a record; no level uses it.
struct BottleConfig {
    BottleType color = BottleType::Green;
    float size = 1;
};

}  // namespace propbox
