/*
 * Counts a placement and saves it at once; the saturating add stops at the largest int.
 */
#include "modes/timebomb/BombPlaceTime.h"

#include "engine/core/CheckedNumber.h"

namespace propbox {

void BombPlaceTime::IncreseTimePlace() {
    payload_.placeTime = engine::SaturatingAdd(payload_.placeTime, 1);
    SaveData();
}

}  // namespace propbox
