// BombPlaceTime.h — a counter record of the time bomb: how many times a bomb was placed. A new
// record starts at 0 and is not written until something saves it.
#pragma once

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/RecordFields.h"

namespace propbox {

struct BombPlaceTimeSaveData {
    int placeTime = 0;
};
PROPBOX_RECORD_FIELDS(BombPlaceTimeSaveData, placeTime)

class BombPlaceTime : public RecordOf<BombPlaceTimeSaveData> {
    PROPBOX_TYPE_NAME(BombPlaceTime)
public:
    void NewData() override { payload_ = BombPlaceTimeSaveData{}; }
    void IncreseTimePlace();   // adds one and saves
};

}  // namespace propbox
