// PlayableMode.h — which of the three gated boards (LoadModeCheck buttons 0, 1, 2) may be
// played; the first is playable from the start.
#pragma once

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/RecordFields.h"

namespace propbox {

struct PlayableModeSaveData {
    bool mode1 = true;
    bool mode2 = false;
    bool mode3 = false;
};
PROPBOX_RECORD_FIELDS(PlayableModeSaveData, mode1, mode2, mode3)

class PlayableMode : public RecordOf<PlayableModeSaveData> {
    PROPBOX_TYPE_NAME(PlayableMode)
public:
    void NewData() override;
    // mode1 to mode3 for indexes 0 to 2; any other index is not playable.
    bool GetPlayableModeData(int index) const;
    // Sets mode1 to mode3 for indexes 0 to 2, ignores other indexes, and saves in every case.
    void SavePlayable(int index, bool playable);
};

}  // namespace propbox
