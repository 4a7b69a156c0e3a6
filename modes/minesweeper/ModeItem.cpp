#include "modes/minesweeper/ModeItem.h"

#include "data/DataBombUser.h"
#include "modes/minesweeper/BestTimeData.h"
#include "modes/minesweeper/MineServices.h"
#include "modes/minesweeper/MinesweeperRules.h"
#include "modes/minesweeper/MinesweeperUIManager.h"

namespace propbox {

void ModeItem::Awake() {
    if (engine::Button* b = btnMode.Get()) b->onClick.AddListener([this] { OnHandleClick(); });
}

void ModeItem::Setup(int i, const ModeConfig& config) {
    index = i;
    modeConfig = config;
    if (tmpModeName) tmpModeName->text = ModeName(config.mode);
    const BestTimeData* times = MineServices::BestTimes();
    if (tmpBestScore) tmpBestScore->text = "Best: " + MinesweeperRules::FormatBestScore(times ? times->GetBestTime(i) : 0);
    if (tmpSizeAndMines) tmpSizeAndMines->text = MinesweeperRules::FormatGrid(config.size, config.mines);
    if (imgBg) imgBg->sprite = config.spriteBG;
    const DataBombUser* settings = MineServices::Settings();
    const bool unlocked = settings && settings->IsUnlockMode(i);
    if (btnMode) btnMode->interactable = unlocked;
    if (lockIcon) lockIcon->SetActive(!unlocked);
}

void ModeItem::OnHandleClick() {
    MineServices::PlaySound(AudioType::CLICK);
    const int chosen = index;
    auto start = [chosen] {
        if (MinesweeperUIManager* ui = MinesweeperUIManager::Instance()) ui->OnStartLevel(chosen);
    };
    if (chosen == 0) start();
    else MineServices::ShowAdUnit(start, "level_select");
    MineServices::LogEvent("minesweeper_selected", {{"mode", ModeName(modeConfig.mode)}});
    MineServices::LogEvent("play_mode", {{"mode", "minesweeper"}});
    if (!MineServices::HasPref("mine_f")) {
        if (MineServices::GetPref("noti_bomb") != 1) MineServices::SetPref("noti_bomb", MineServices::GetPref("noti_bomb") + 1);
        MineServices::SetPref("noti_mine", 2);
        if (MineServices::GetPref("noti_gun") != 1) MineServices::SetPref("noti_gun", MineServices::GetPref("noti_gun") + 1);
        MineServices::SetPref("mine_f", 0);
    }
}

}  // namespace propbox
