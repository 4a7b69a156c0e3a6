/*
 * Keeps the purchase as an integer preference, where any nonzero value means bought and a missing
 * one means not bought.
 */
#include "services/NoAds.h"

namespace propbox {

bool NoAds::Bought(const engine::Engine& e) { return e.Prefs().GetInt(kPref, 0) != 0; }

bool NoAds::Bought() {
    const engine::Engine* e = engine::Engine::CurrentOrNull();
    return e && Bought(*e);
}

void NoAds::Record(engine::Engine& e) {
    e.Prefs().SetInt(kPref, 1);
    e.Prefs().Save();
}

}  // namespace propbox
