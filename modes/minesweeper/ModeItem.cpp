/*
 * Fills one entry of the mode list and starts its board when pressed. Awake hooks the button, so
 * Setup can run again on the same entry to refresh its texts, picture and lock without adding
 * another listener. Setup also stores the index and config that a later press uses.
 */
#include "modes/minesweeper/ModeItem.h"

#include "data/DataBombUser.h"
#include "engine/core/CheckedNumber.h"
#include "modes/minesweeper/BestTimeData.h"
#include "modes/minesweeper/MinesweeperUIManager.h"
#include "modes/minesweeper/rules/MinesweeperRules.h"
#include "services/ModeServices.h"
#include "ui/LocalizedText.h"

namespace propbox {

void ModeItem::Awake() {
    if (engine::Button* b = btnMode.Get()) b->onClick.AddListener([this] { OnHandleClick(); });
}

void ModeItem::Setup(int i, const ModeConfig& config) {
    index = i;
    modeConfig = config;
    // The texts follow the selected language; the name's key is the mode's enumeration name.
    if (tmpModeName) LocalizedText::Bind(*tmpModeName, std::string("mine_mode_") + ModeName(config.mode));
    const BestTimeData* times = ModeServices::Data<BestTimeData>();
    // A missing record gives 0, which is shown like a board never won.
    const float best = times ? times->GetBestTime(i) : 0;
    // A board never won has no best time yet: a dash, not "0s".
    if (tmpBestScore)
        LocalizedText::Bind(*tmpBestScore, "mine_best", {best > 0 ? MinesweeperRules::FormatBestScore(best) : "\u2013"});
    if (tmpSizeAndMines)
        LocalizedText::Bind(*tmpSizeAndMines, "mine_grid",
                            {std::to_string(config.size), std::to_string(config.size), std::to_string(config.mines)});
    if (imgBg) imgBg->sprite = config.spriteBG;
    const DataBombUser* settings = ModeServices::Settings();
    // Without a settings record the entry counts as locked, index 0 included.
    const bool unlocked = settings && settings->IsUnlockMode(i);
    if (btnMode) btnMode->interactable = unlocked;
    if (lockIcon) lockIcon->SetActive(!unlocked);
}

void ModeItem::OnHandleClick() {
    ModeServices::PlaySound(AudioType::CLICK);
    // Copied so that the callback needs no access to this entry, which may be gone or set up for
    // another mode when an ad ends.
    const int chosen = index;
    auto start = [chosen] {
        if (MinesweeperUIManager* ui = MinesweeperUIManager::Instance()) ui->OnStartLevel(chosen);
    };
    if (chosen == 0) start();
    else ModeServices::ShowAdUnit(*this, start, "level_select");
    // Logged on the press itself, outside the start callback.
    ModeServices::LogEvent("minesweeper_selected", {{"mode", ModeName(modeConfig.mode)}});
    ModeServices::LogEvent("play_mode", {{"mode", "minesweeper"}});
    // The test is for the key's presence, not its value: the 0 stored at the end of the block is
    // enough to keep it from running again.
    if (!ModeServices::HasPref("mine_f")) {
        if (ModeServices::GetPref("noti_bomb") != 1) ModeServices::SetPref("noti_bomb", engine::SaturatingAdd(ModeServices::GetPref("noti_bomb"), 1));
        ModeServices::SetPref("noti_mine", 2);
        if (ModeServices::GetPref("noti_gun") != 1) ModeServices::SetPref("noti_gun", engine::SaturatingAdd(ModeServices::GetPref("noti_gun"), 1));
        ModeServices::SetPref("mine_f", 0);
    }
}

}  // namespace propbox
