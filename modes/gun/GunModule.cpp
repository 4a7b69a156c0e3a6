// GunModule.cpp — the gun simulator's registration: its part of the main scene, the main menu's
// gun button, the gun tab of the scene tab bar, its house-ad promotion and its boot step.
#include "core/GameManager.h"
#include "core/ModeModule.h"
#include "modes/gun/GunCollection.h"
#include "modes/gun/GunContent.h"
#include "modes/gun/Player.h"
#include "ui/Palette.h"
#include "ui/PropIcons.h"

namespace propbox {

void RegisterMode_gun(ModeRegistry& registry) {
    auto icon = [](int size) { return PropIconSprite(PropIcon::Gun, size); };
    ModeModule m;
    m.name = "gun";
    m.mainContent = BuildGunContent;
    m.soundFiles = {"gun.json"};
    m.menu.push_back({"btnRealGun", "ScreenGunCollection", "menu_gun", Palette::Cyan(), icon, 0});
    m.tabs.push_back({"gun", "MainScene", "tab_gun", icon, 0, "noti_gun", true});
    m.promotions.push_back(
        {"gun", "promo_gun_title", "promo_gun_text", engine::Color::Hex("#C9CED8"), icon, "MainScene", "ScreenGunCollection"});
    m.collections.push_back(GunCollection());
    m.boot = [](GameManager& game) {
        if (Player* p = game.player.Get()) p->OnInit();
        else engine::Log::Warning("GameManager has no player to write the boot defaults to");
    };
    registry.Add(std::move(m));
}

}  // namespace propbox
