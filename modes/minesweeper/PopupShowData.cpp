/*
 * Takes a snapshot of the finished board and writes it to two texts. A source that is absent
 * leaves its value at 0, and the texts are filled all the same.
 */
#include "modes/minesweeper/PopupShowData.h"

#include "modes/minesweeper/BestTimeData.h"
#include "modes/minesweeper/MineGameManager.h"
#include "modes/minesweeper/MinesweeperMode.h"
#include "modes/minesweeper/rules/MinesweeperRules.h"
#include "services/ModeServices.h"

namespace propbox {

void PopupShowData::ShowData() {
    const MineGameManager* gm = MineGameManager::Instance();
    // Read first, because both the mine count and the best time are looked up by this index.
    currentLevel = gm ? gm->currentLevel : 0;
    const MinesweeperMode* catalogue = ModeServices::Asset<MinesweeperMode>();
    const ModeConfig* entry = catalogue ? catalogue->GetItem(currentLevel) : nullptr;
    mines = entry ? entry->mines : 0;
    time = gm ? gm->timerValue : 0;
    const BestTimeData* times = ModeServices::Data<BestTimeData>();
    bestTime = times ? times->GetBestTime(currentLevel) : 0;
    if (mineUI) mineUI->text = std::to_string(mines);
    if (timeUI) timeUI->text = MinesweeperRules::FormatClock(winPopup ? bestTime : time);
}

}  // namespace propbox
