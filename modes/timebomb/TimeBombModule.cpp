// TimeBombModule.cpp — the time bomb's registration: its scene "Mode1", its part of the main
// scene, the main menu's time bomb button, the bomb tab of the scene tab bar and its house-ad
// promotion.
#include "core/ModeModule.h"
#include "modes/timebomb/BombCollection.h"
#include "modes/timebomb/BombsAsset.h"
#include "modes/timebomb/TimeBombContent.h"
#include "modes/timebomb/TimeBombScene.h"
#include "ui/Palette.h"
#include "ui/PropIcons.h"

namespace propbox {

void RegisterMode_timebomb(ModeRegistry& registry) {
    auto icon = [](int size) { return PropIconSprite(PropIcon::Bomb, size); };
    ModeModule m;
    m.name = "timebomb";
    m.scenes.push_back({kTimeBombScene, kTimeBombBuildIndex, BuildTimeBombScene});
    m.mainContent = BuildTimeBombContent;
    m.soundFiles = {"timebomb.json", "timebomb_bombs.json"};
    m.menu.push_back({"btnTimeBomb", "ScreenBombCollection", "menu_bomb", Palette::Red(), icon, 3});
    m.tabs.push_back({"bomb", kTimeBombScene, "tab_bomb", icon, 1, "noti_bomb", true});
    m.promotions.push_back({"timebomb", "promo_bomb_title", "promo_bomb_text", engine::Color::Hex("#FFB020"), icon,
                            "MainScene", "ScreenBombCollection"});
    m.collections.push_back(BombCollection());
    m.seedUnlocks = BombsAsset::SeedUnlocks;
    registry.Add(std::move(m));
}

}  // namespace propbox
