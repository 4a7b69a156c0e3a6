// BestTimeData.h — the minesweeper progress record: the best time of every mode (by mode
// index; 0 means none) and the hints the player owns. Best times and hint grants save at once;
// spending a hint is only saved with the next grant or the store's pause and quit saves.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/RecordFields.h"

namespace propbox {

struct BestTimeSaveData {
    std::vector<float> bestTimes;
    int hintCount = 0;
};
PROPBOX_RECORD_FIELDS(BestTimeSaveData, bestTimes, hintCount)

class BestTimeData : public RecordOf<BestTimeSaveData> {
    PROPBOX_TYPE_NAME(BestTimeData)
public:
    void NewData() override;
    float GetBestTime(int index) const;
    // Stores the time and saves the record, so a record survives leaving the scene.
    void SetBestTime(int index, float seconds);
    int GetHintCount() const { return payload_.hintCount; }
    void SaveHintCount(int count);
};

}  // namespace propbox
