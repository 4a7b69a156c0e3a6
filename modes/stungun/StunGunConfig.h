// StunGunConfig.h — one entry of the stun gun catalogue: its id and kind, the template of the
// gun (its root carries a StunGunController), whether it is locked at the first start, its
// catalogue picture and its name.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Sprite.h"
#include "modes/stungun/StunGunType.h"

namespace propbox {

struct StunGunConfig {
    int32_t id = 0;
    StunGunType stunGunType = StunGunType::Gun_1;
    const engine::Prefab* effectPf = nullptr;
    bool isLock = false;
    engine::Sprite imgStunGun;
    std::string stunGunName;   // shown under its cell
};

}  // namespace propbox
