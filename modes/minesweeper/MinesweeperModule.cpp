// MinesweeperModule.cpp — the minesweeper's registration: its scene "Mode2", the mine tab of the
// scene tab bar and its house-ad promotion.
#include "core/ModeModule.h"
#include "modes/minesweeper/MinesweeperScene.h"
#include "ui/PropIcons.h"

namespace propbox {

void RegisterMode_minesweeper(ModeRegistry& registry) {
    auto icon = [](int size) { return PropIconSprite(PropIcon::Mine, size); };
    ModeModule m;
    m.name = "minesweeper";
    m.scenes.push_back({kMinesweeperScene, kMinesweeperBuildIndex, BuildMinesweeperScene});
    m.soundFiles = {"timebomb.json"};   // its win, lose and click are the bombs' ones
    m.tabs.push_back({"mine", kMinesweeperScene, "tab_mine", icon, 2, "noti_mine", true});
    m.promotions.push_back({"minesweeper", "promo_mine_title", "promo_mine_text", engine::Color::Hex("#FF4A4A"), icon,
                            kMinesweeperScene, ""});
    registry.Add(std::move(m));
}

}  // namespace propbox
