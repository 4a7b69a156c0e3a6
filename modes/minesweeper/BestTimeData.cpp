/*
 * Keeps the minesweeper record in payload_ and hands its times to the rules functions, which do
 * the indexing; each change made here ends in SaveData.
 */
#include "modes/minesweeper/BestTimeData.h"

#include "modes/minesweeper/rules/MinesweeperRules.h"

namespace propbox {

void BestTimeData::NewData() {
    payload_ = BestTimeSaveData{};
    SaveData();
}

float BestTimeData::GetBestTime(int index) const { return MinesweeperRules::GetBestTime(payload_.bestTimes, index); }

void BestTimeData::SetBestTime(int index, float seconds) {
    MinesweeperRules::SetBestTime(payload_.bestTimes, index, seconds);
    SaveData();
}

void BestTimeData::SaveHintCount(int count) {
    payload_.hintCount = count;
    SaveData();
}

}  // namespace propbox
