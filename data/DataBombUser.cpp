/*
 * Builds the default settings record and keeps its unlock list: mode modules seed it, UnlockMode
 * extends it, IsUnlockMode searches it, and both writers end in SaveData.
 */
#include "data/DataBombUser.h"

#include <algorithm>
#include <ctime>

#include "core/ModeModule.h"

namespace propbox {

void DataBombUser::NewData() {
    engine::Log::Debug("New Data Bomb");
    payload_ = DataSaveBombUser{};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char iso[32], text[64];
    std::strftime(iso, sizeof iso, "%Y-%m-%dT%H:%M:%S", &local);
    std::strftime(text, sizeof text, "%x %X", &local);
    payload_.startTime = iso;
    payload_.startTimeString = text;
    payload_.isVibrationOn = payload_.isMusicOn = payload_.isSoundOn = true;
    payload_.isEffectOn = payload_.isFlashOn = true;
    // Must follow the payload reset above, which would wipe the seeded ids; modules without the
    // hook are passed over.
    for (const ModeModule& m : ModeRegistry::Get().Modules())
        if (m.seedUnlocks) m.seedUnlocks(payload_.unlockModes);
    SaveData();
}

void DataBombUser::UnlockMode(int id) {
    auto& list = payload_.unlockModes;
    // An id already listed is not added again: with [1, 2], 2 changes nothing and 3 gives [1, 2,
    // 3].
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
    SaveData();
}

bool DataBombUser::IsUnlockMode(int modeId) const {
    auto& list = payload_.unlockModes;
    return std::find(list.begin(), list.end(), modeId) != list.end();
}

}  // namespace propbox
