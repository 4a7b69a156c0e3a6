// GunRules.h — the gun's decisions with the standard library only: what a shot does to the
// magazine (a demo shot takes no round, a dry magazine fires nothing), the rate limit of
// automatic and shake fire, the shots of a burst, and a shake hard enough to fire.
#pragma once

#include <algorithm>
#include <cstdint>

namespace propbox {

struct GunRules {
    // ---- the magazine

    // A dry magazine fires nothing (the empty click).
    static bool Dry(int32_t rounds) { return rounds <= 0; }
    // The rounds left after a shot from `rounds` (not dry): one fewer, the same for a demo.
    struct Shot {
        int32_t rounds = 0;
        bool emptied = false;   // the shot took the last round
    };
    static Shot TakeRound(int32_t rounds, bool demo) {
        const int32_t left = demo ? rounds : rounds - 1;
        return {left, left == 0};
    }
    // ---- automatic and shake fire

    // A held trigger (or a shake) fires once `fireRate` seconds have passed since the last
    // shot it fired, at `lastShot`; exactly `fireRate` later counts.
    static bool RateAllows(float now, float lastShot, float fireRate) { return now - lastShot >= fireRate; }

    // ---- burst fire

    // A touch in burst mode fires `shots` rounds `pause` seconds apart; a count below zero
    // fires none.
    struct Burst {
        int shots = 0;
        float pause = 0;
    };
    static Burst BurstOf(int burstBullet, float fireRate) { return {std::max(0, burstBullet), fireRate}; }

    // ---- shake fire

    // A shake fires once the acceleration in the screen's plane passes 2.24 g: x² + y² above
    // 5 g², gravity included.
    static constexpr float kShakeThreshold = 5.0f;
    static bool IsShake(float ax, float ay) { return ax * ax + ay * ay > kShakeThreshold; }
};

}  // namespace propbox
