// UiSelectMode.h — the tab bar that switches scenes (gun, time bomb, minesweeper, bottle
// shooter) with notification dots from the "noti_gun", "noti_bomb" and "noti_mine"
// preferences. It is built from the registered modes' tabs, so a mode not in the app has none.
#pragma once

#include <string>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace propbox {

class UiSelectMode : public engine::Component {
    PROPBOX_TYPE_NAME(UiSelectMode)
public:
    std::string gunMode = "MainScene";
    std::string bombMode = "Mode1";
    std::string mineMode = "Mode2";
    std::string bottleMode = "Gunbottle";
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::Button> btnGun;
    engine::Handle<engine::Image> imgGunIcon, imgbtnGun;
    engine::Handle<engine::Button> btnBomb;
    engine::Handle<engine::Image> imgBombIcon, imgbtnBomb;
    engine::Handle<engine::Button> btnMine;
    engine::Handle<engine::Image> imgMineIcon, imgbtnMine;
    engine::Handle<engine::Button> btnBottle;
    engine::Handle<engine::Image> imgBottleIcon, imgbtnBottle;
    engine::Handle<engine::SceneObject> notiBomb, notiGun, notiMine;
    engine::Color btnDefaultColor;

    static constexpr engine::Color kDefaultColor{0.9607843f, 0.9254902f, 0.36862746f, 0};
    static constexpr engine::Color kSelectedBackground{0.9607843f, 0.9254902f, 0.36862746f, 1};
    static constexpr engine::Color kSelectedIcon{1, 0.972549f, 0, 1};
    static constexpr engine::Color kIcon{1, 1, 1, 1};

    // Builds the bar along the bottom of `parent`, `bottom` units up, with a tab for every
    // registered mode tab, in their order; the object is named "UiSelectMode".
    static UiSelectMode& Build(engine::Transform& parent, float bottom);

    void Show(bool isShow);
    void OnBtnGunClick();
    void OnBtnBombClick();
    void OnBtnMineClick();
    void OnBtnBottleClick();
    // Leaves out the tabs whose scene is not registered.
    void RefreshTabs();

    void Awake() override;

private:
    void Press(engine::Button* button, engine::Image* icon, engine::Image* background, const std::string& scene,
               const char* key);
    void Highlight(engine::Button* button, engine::Image* icon, engine::Image* background);
    void ResetTabs();
    bool subscribed_ = false;
};

}  // namespace propbox
