// UiSelectMode.h — the tab bar that switches scenes, one tab per registered mode tab (gun, time
// bomb, minesweeper, bottle shooter), with notification dots driven by preferences ("noti_gun",
// "noti_bomb", "noti_mine"). The tabs share the bar's width; past kMaxTabs they keep kMinTab
// each and the bar scrolls sideways.
#pragma once

#include <string>
#include <vector>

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

    // Every tab of the bar in its order; the fields above are named aliases of the gun, bomb,
    // mine and bottle tabs.
    struct Tab {
        std::string tab;                 // the registered tab ("gun")
        std::string scene;               // the scene it loads
        std::string dotKey;              // the preference a press moves on from 1 to 2
        engine::Handle<engine::Button> button;
        engine::Handle<engine::Image> icon, background;
        engine::Handle<engine::SceneObject> dot;   // shown while dotKey holds 1; empty for none
    };
    std::vector<Tab> tabs;

    static constexpr engine::Color kDefaultColor{0.9607843f, 0.9254902f, 0.36862746f, 0};
    static constexpr engine::Color kSelectedBackground{0.9607843f, 0.9254902f, 0.36862746f, 1};
    static constexpr engine::Color kSelectedIcon{1, 0.972549f, 0, 1};
    static constexpr engine::Color kIcon{1, 1, 1, 1};

    static constexpr float kHeight = 180;
    static constexpr float kMinTab = 140;   // the narrowest a tab gets
    static constexpr int kMaxTabs = 7;      // the most that share the bar without scrolling

    // Builds the bar along the bottom of `parent`, `bottom` units up, with a tab for every
    // registered mode tab, in their order; the object is named "UiSelectMode", each tab after
    // its ButtonName ("btnGun").
    static UiSelectMode& Build(engine::Transform& parent, float bottom);

    void Show(bool isShow);
    void OnBtnGunClick();
    void OnBtnBombClick();
    void OnBtnMineClick();
    void OnBtnBottleClick();
    // The tab press of the tab named `tab`; nothing when the bar has none.
    void Press(const std::string& tab);
    // Leaves out the tabs whose scene is not registered.
    void RefreshTabs();
    const Tab* FindTab(const std::string& tab) const;

    void Awake() override;

private:
    void Press(Tab& tab);
    void Highlight(Tab& tab);
    void ResetTabs();
    bool subscribed_ = false;
};

}  // namespace propbox
