/*
 * Maps a board index to one of three stored flags and writes the record after each reset or
 * change; setting one flag leaves the other two as they were.
 */
#include "modes/minesweeper/PlayableMode.h"

namespace propbox {

void PlayableMode::NewData() {
    // A fresh payload brings back true, false, false, so earlier unlocks are dropped.
    payload_ = PlayableModeSaveData{};
    SaveData();
}

bool PlayableMode::GetPlayableModeData(int index) const {
    switch (index) {
        case 0: return payload_.mode1;
        case 1: return payload_.mode2;
        case 2: return payload_.mode3;
        default: return false;
    }
}

void PlayableMode::SavePlayable(int index, bool playable) {
    switch (index) {
        case 0: payload_.mode1 = playable; break;
        case 1: payload_.mode2 = playable; break;
        case 2: payload_.mode3 = playable; break;
        default: break;
    }
    SaveData();
}

}  // namespace propbox
