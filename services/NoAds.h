// NoAds.h — whether the user bought "no ads": kept in the preferences under "Noads" and honoured
// by every ad front from the moment it is recorded (no interstitial, banner or app-open ad;
// rewarded ads stay, as the user asks for each of them).
#pragma once

#include "engine/core/Engine.h"

namespace propbox {

struct NoAds {
    static constexpr const char* kPref = "Noads";
    static bool Bought(const engine::Engine& e);
    // The engine the code runs in (false without one).
    static bool Bought();
    // Records the purchase and writes the preferences at once.
    static void Record(engine::Engine& e);
};

}  // namespace propbox
