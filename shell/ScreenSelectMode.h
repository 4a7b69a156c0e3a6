// ScreenSelectMode.h — the main menu: big buttons into the registered modes' first screens (the
// time bomb, gun, light saber and stun gun collections), plus language and settings, with a
// shine passing over the buttons every `shinyCurrentcy` seconds.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ShineEffect.h"
#include "ui/ScreenBase.h"

namespace propbox {

class UiSelectMode;

class ScreenSelectMode : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenSelectMode)
public:
    engine::Handle<engine::Button> btnTimeBomb, btnRealGun, btnLightSaber, btnElectronicTouch, btnLanguage, btnSettings;
    engine::Handle<engine::Button> btnAllProps;   // the collection screen of every kind
    engine::Handle<engine::Button> btnNoAds;      // the remove-ads popup; gone once "no ads" is bought
    std::vector<engine::Handle<engine::ShineEffect>> shinyList;
    float shinyCurrentcy = 4;
    engine::RoutineHandle IEShiny;
    engine::Handle<UiSelectMode> tabBar;   // the tab bar along the bottom of the menu

    // Authored from the registered modes: each mode button and the screen it shows (the named
    // button fields above point at the same buttons).
    struct ModeButton {
        engine::Handle<engine::Button> button;
        std::string screen;
    };
    std::vector<ModeButton> modeButtons;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void Update() override;
    double NextFrameNeeded() const override { return kNoFrameNeeded; }   // follows the purchase
    // The main menu is the root: a first back press shows a toast, a second within 2 s quits.
    bool OnBack() override;
    static constexpr double kQuitWindow = 2.0;
    void Shiny();
    // Shows exactly the mode buttons whose collection screen the app has.
    void RefreshModes();

private:
    void OpenMode(const std::string& screen);
    void PlayShines();
    engine::Routine ShinyAgain();
    double lastBack_ = -1e9;
};

}  // namespace propbox
