// MinesweeperTabBar.h — the scene tab bar of the minesweeper scene: the gun, bomb, mine and
// bottle tabs load their scenes by name, exactly as the shell's tab bar does, with the same
// notification dots. A tab whose scene is not registered is hidden.
#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace propbox {

class MinesweeperTabBar : public engine::Component {
public:
    std::string gunMode = "MainScene", bombMode = "Mode1", mineMode = "Mode2", bottleMode = "Gunbottle";
    engine::Handle<engine::SceneObject> bar;   // authored: the bar's root (shown and hidden)
    engine::Handle<engine::Button> btnGun, btnBomb, btnMine, btnBottle;
    engine::Handle<engine::Image> imgGunIcon, imgBombIcon, imgMineIcon, imgBottleIcon;
    engine::Handle<engine::Image> imgbtnGun, imgbtnBomb, imgbtnMine, imgbtnBottle;
    engine::Handle<engine::SceneObject> notiBomb, notiGun, notiMine;
    engine::Color btnDefaultColor{0.9607843f, 0.9254902f, 0.36862746f, 0};

    // Shows or hides the bar; a dot shows while its key holds exactly 1.
    void Show(bool isShow);
    void OnBtnGunClick() { Press(gunMode, "noti_gun", imgGunIcon, imgbtnGun, btnGun); }
    void OnBtnBombClick() { Press(bombMode, "noti_bomb", imgBombIcon, imgbtnBomb, btnBomb); }
    void OnBtnMineClick() { Press(mineMode, "noti_mine", imgMineIcon, imgbtnMine, btnMine); }
    void OnBtnBottleClick() { Press(bottleMode, "noti_gun", imgBottleIcon, imgbtnBottle, btnBottle); }

    void Awake() override;

private:
    void Press(const std::string& scene, const char* key, engine::Handle<engine::Image>& icon,
               engine::Handle<engine::Image>& background, engine::Handle<engine::Button>& button);
    void Highlight(engine::Image* icon, engine::Image* background, engine::Button* button);
    void ResetTabs();
};

}  // namespace propbox
