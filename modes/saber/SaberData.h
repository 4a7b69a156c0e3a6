// SaberData.h — one entry of the saber catalogue: its id (the key of the unlock list and of its
// sound set), name, the two pictures, whether it is unlocked from the first launch, and the
// template the saber is built from.
#pragma once

#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Sprite.h"

namespace propbox {

struct SaberData {
    int idItem = 0;
    std::string nameItem;
    engine::Sprite horizontalSprite;          // lying, for wide previews
    engine::Sprite fullSprite;                // upright and whole, for list cells
    bool isUnlock = false;
    const engine::Prefab* saberPrefab = nullptr;   // its root carries a BaseSaber
};

}  // namespace propbox
