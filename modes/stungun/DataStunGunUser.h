// DataStunGunUser.h — the stun gun user record: the guns unlocked, in the order they were
// unlocked, and the stun gun's own sound, vibration and flash switches. Seeded from the
// catalogue's first-start unlocks; every setter saves at once.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/RecordFields.h"
#include "modes/stungun/StunGunType.h"

namespace propbox {

struct DataSaveStunGun {
    StunGunType currentType = StunGunType::Gun_1;
    bool isFirstTut = false;
    bool isSoundOn = true;
    bool isHapticOn = true;
    bool isFlashOn = true;
    std::vector<StunGunType> stunGunUnlockList;
};
// Read back with each field checked, a kind that names no gun included, so a damaged file is
// set aside whole and the record rebuilt.
PROPBOX_RECORD_FIELDS(DataSaveStunGun, currentType, isFirstTut, isSoundOn, isHapticOn, isFlashOn, stunGunUnlockList)

class DataStunGunUser : public RecordOf<DataSaveStunGun> {
    PROPBOX_TYPE_NAME(DataStunGunUser)
public:
    void LoadData() override;   // a damaged stored payload is set aside and built anew
    // The defaults, with every catalogue entry not flagged locked unlocked, in catalogue
    // order; then saves.
    void NewData() override;

    void UnlockStunGun(StunGunType type);        // appended unless present; saves in every case
    bool IsUnlockStunGun(StunGunType type) const;
    StunGunType GetCurrentStunGunType() const { return payload_.currentType; }

    // Each call flips its switch and saves.
    void SetSoundOn();
    void SetHapticOn();
    void SetFlashOn();
    bool IsSoundOn() const { return payload_.isSoundOn; }
    bool IsHapticOn() const { return payload_.isHapticOn; }
    bool IsFlashOn() const { return payload_.isFlashOn; }
};

}  // namespace propbox
