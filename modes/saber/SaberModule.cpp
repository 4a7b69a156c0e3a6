// SaberModule.cpp — the light saber's registration: its part of the main scene, the main menu's
// light saber button and its house-ad promotion.
#include "core/ModeModule.h"
#include "modes/saber/SaberContent.h"
#include "ui/Palette.h"
#include "ui/PropIcons.h"

namespace propbox {

void RegisterMode_saber(ModeRegistry& registry) {
    auto icon = [](int size) { return PropIconSprite(PropIcon::Saber, size); };
    ModeModule m;
    m.name = "saber";
    m.mainContent = BuildSaberContent;
    m.soundFiles = {"saber.json", "saber_unstable.json"};
    m.menu.push_back({"btnLightSaber", "ScreenLightSaberCollection", "menu_saber", Palette::Magenta(), icon, 1});
    m.promotions.push_back({"saber", "promo_saber_title", "promo_saber_text", engine::Color::Hex("#35E0FF"), icon,
                            "MainScene", "ScreenLightSaberCollection"});
    registry.Add(std::move(m));
}

}  // namespace propbox
