// GunData.h — one entry of a gun catalogue: kind, rarity, name, pictures, the weapon template
// copied when the gun is taken up, and its firing settings and sounds.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Prefab.h"
#include "engine/core/Sprite.h"
#include "modes/gun/GunType.h"

namespace propbox {

struct GunConfig {
    // Rounds loaded at take-up and at every reload; negative: no magazine (only a weapon that
    // ignores the round count, the laser, fires with it, and the display hides itself).
    int32_t maxBullet = 30;
    int32_t burstBullet = 5;   // shots of one burst
    float fireRate = 0.2f;     // seconds between burst shots; least interval of held and shake fire
};

struct GunSound {
    engine::AudioClipPtr shootClip;    // one-shot on every shot
    engine::AudioClipPtr reloadClip;   // one-shot on reload
    engine::AudioClipPtr bulletClip;   // kept for the catalogue; nothing plays it
};

struct GunData {
    GunType gunType = GunType::AI_L96A1;
    GunRarity rarity = GunRarity::Normal;
    std::string gunName;
    bool IsUnLock = false;                    // unlocked from the first start
    const engine::Prefab* gunPf = nullptr;    // the weapon template
    engine::Sprite sprite;                    // picture in lists and popups
    engine::Sprite BulletSprite;              // one round, for the magazine display
    int32_t id = 0;
    GunConfig gunConfig;
    GunSound gunSound;
};

}  // namespace propbox
