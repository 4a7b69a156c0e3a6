// BottleModule.cpp — the bottle shooter's registration: its scene "Gunbottle", the bottle tab of
// the scene tab bar and its house-ad promotion. It has no main-menu button: the tab leads to it.
#include "core/ModeModule.h"
#include "modes/bottle/BottleScene.h"
#include "ui/PropIcons.h"

namespace propbox {

void RegisterMode_bottle(ModeRegistry& registry) {
    auto icon = [](int size) { return PropIconSprite(PropIcon::Bottle, size); };
    ModeModule m;
    m.name = "bottle";
    m.scenes.push_back({kBottleScene, kBottleBuildIndex, BuildBottleScene});
    m.soundFiles = {"bottle.json", "bottle_glass.json", "gun.json"};   // it fires the gun simulator's guns
    // The bottle tab has no dot of its own: a press clears the gun's.
    m.tabs.push_back({"bottle", kBottleScene, "tab_bottle", icon, 3, "noti_gun", false});
    m.promotions.push_back({"bottle", "promo_bottle_title", "promo_bottle_text", engine::Color::Hex("#3DDC84"), icon,
                            kBottleScene, ""});
    registry.Add(std::move(m));
}

}  // namespace propbox
