// StunGunModule.cpp — the stun gun's registration: its part of the main scene, the main menu's
// electronic-touch button, its house-ad promotion and its boot step.
#include "core/GameManager.h"
#include "core/ModeModule.h"
#include "modes/stungun/StunGunCollection.h"
#include "modes/stungun/PlayerStunGun.h"
#include "modes/stungun/StunGunContent.h"
#include "ui/Palette.h"
#include "ui/PropIcons.h"

namespace propbox {

void RegisterMode_stungun(ModeRegistry& registry) {
    auto icon = [](int size) { return PropIconSprite(PropIcon::StunGun, size); };
    ModeModule m;
    m.name = "stungun";
    m.mainContent = BuildStunGunContent;
    m.soundFiles = {"stungun.json"};
    m.menu.push_back({"btnElectronicTouch", "ScreenStunGunCollection", "menu_stun", Palette::Amber(), icon, 2});
    m.promotions.push_back({"stungun", "promo_stun_title", "promo_stun_text", engine::Color::Hex("#FF3D9A"), icon,
                            "MainScene", "ScreenStunGunCollection"});
    m.boot = [](GameManager& game) {
        if (PlayerStunGun* p = game.playerStunGun.Get()) p->OnInit();
        else engine::Log::Warning("GameManager has no stun gun to prepare");
    };
    m.collections.push_back(StunGunCollection());
    registry.Add(std::move(m));
}

}  // namespace propbox
