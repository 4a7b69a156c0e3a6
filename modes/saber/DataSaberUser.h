// DataSaberUser.h — the saber user record: which sabers and backdrops are unlocked, the backdrop
// chosen, and four switches that are stored but not obeyed (the saber follows the app-wide
// settings record). Seeded from the two catalogues' first-launch unlocks; every setter saves.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/RecordFields.h"

namespace propbox {

struct DataSaveSaber {
    bool isShakeOn = true;
    bool isSoundOn = true;
    bool isHapticOn = true;
    bool isFlashOn = true;
    int currentBGID = 0;
    std::vector<int> saberUnlockList;     // idItem of every unlocked saber
    std::vector<int> saberBGUnlockList;   // id of every unlocked backdrop
};
PROPBOX_RECORD_FIELDS(DataSaveSaber, isShakeOn, isSoundOn, isHapticOn, isFlashOn, currentBGID, saberUnlockList,
                      saberBGUnlockList)

class DataSaberUser : public RecordOf<DataSaveSaber> {
    PROPBOX_TYPE_NAME(DataSaberUser)
public:
    // The defaults, then every catalogue entry flagged isUnlock in list order (an id listed
    // twice is appended twice), for sabers and backdrops; then saves.
    void NewData() override;
    void UnlockSaber(int id);             // appended unless present; saves in either case
    bool IsUnlockSaber(int id) const;
    void UnlockBG(int id);                // appended unless present; saves in either case
    bool IsUnlockBG(int id) const;
    void SetCurrentBGID(int id) { payload_.currentBGID = id; SaveData(); }
    void SetHaptic(bool on) { payload_.isHapticOn = on; SaveData(); }
    void SetSound(bool on) { payload_.isSoundOn = on; SaveData(); }
    void SetShake(bool on) { payload_.isShakeOn = on; SaveData(); }
    void SetFlash(bool on) { payload_.isFlashOn = on; SaveData(); }
    bool IsHapticOn() const { return payload_.isHapticOn; }
    bool IsSoundOn() const { return payload_.isSoundOn; }
    bool IsShakeOn() const { return payload_.isShakeOn; }
    bool IsFlashOn() const { return payload_.isFlashOn; }
};

}  // namespace propbox
