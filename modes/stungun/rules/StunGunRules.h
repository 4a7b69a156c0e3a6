// StunGunRules.h — the stun gun's charge with the standard library only: a held trigger draws
// on a charge of `maxPower` seconds frame by frame until it is spent, the meter shows the share
// left (amber under 30 %, red under 10 %), and the haptic ticks come half a second apart.
#pragma once

#include <algorithm>

namespace propbox {

struct StunGunRules {
    // A charge within this of zero is spent: ten seconds of 1/60 s frames end on the 600th
    // step, whichever way the rounding of the frame times falls.
    static constexpr float kSpent = 1e-4f;
    static constexpr float kTickSpacing = 0.5f;   // seconds between haptic ticks

    // One frame of discharge: the charge `power` less `dt`, and whether that spent it (then 0).
    struct Step {
        float power = 0;
        bool spent = false;
    };
    static Step Discharge(float power, float dt) {
        const float left = power - dt;
        if (left < kSpent) return {0, true};
        return {left, false};
    }

    // The share of the meter a charge fills: 0–1.
    static float MeterFill(float power, float maxPower) {
        return maxPower > 0 ? std::clamp(power / maxPower, 0.0f, 1.0f) : 0.0f;
    }
    enum class Meter { Charged, Low, Critical };   // cyan, amber, red
    static Meter MeterLevel(float fill) {
        if (fill < 0.1f) return Meter::Critical;
        if (fill < 0.3f) return Meter::Low;
        return Meter::Charged;
    }

    // Whether a light haptic tick is due at `now`, the last one at `lastTick`.
    static bool TickDue(float now, float lastTick) { return now - lastTick > kTickSpacing; }
};

}  // namespace propbox
