/*
 * Keeps the stun gun record in payload_ and stores it through SaveData after each unlock or switch
 * change. Unlocked guns are a plain list searched by value. A new record fills that list from the
 * catalogue asset reached through the data manager.
 */
#include "modes/stungun/DataStunGunUser.h"

#include <algorithm>

#include "modes/stungun/StunGunAsset.h"

namespace propbox {

void DataStunGunUser::LoadData() {
    engine::Log::Debug("Load Data");
    RecordOf::LoadData();
}

void DataStunGunUser::NewData() {
    GameData::NewData();
    payload_ = DataSaveStunGun{};
    // Without a data manager or a catalogue the unlock list stays empty, and the record is still
    // saved that way with its default switches.
    if (auto* dm = DataManager::Instance()) {
        if (auto* asset = dm->GetAsset<StunGunAsset>()) {
            for (const StunGunConfig& c : asset->dataList)
                if (!c.isLock) payload_.stunGunUnlockList.push_back(c.stunGunType);
        } else {
            engine::Log::Error("DataStunGunUser: no stun gun catalogue to seed the unlocked guns from");
        }
    }
    SaveData();
}

void DataStunGunUser::UnlockStunGun(StunGunType type) {
    if (!IsUnlockStunGun(type)) payload_.stunGunUnlockList.push_back(type);
    SaveData();
}

bool DataStunGunUser::IsUnlockStunGun(StunGunType type) const {
    const auto& list = payload_.stunGunUnlockList;
    return std::find(list.begin(), list.end(), type) != list.end();
}

void DataStunGunUser::SetSoundOn() {
    payload_.isSoundOn = !payload_.isSoundOn;
    SaveData();
}

void DataStunGunUser::SetHapticOn() {
    payload_.isHapticOn = !payload_.isHapticOn;
    SaveData();
}

void DataStunGunUser::SetFlashOn() {
    payload_.isFlashOn = !payload_.isFlashOn;
    SaveData();
}

}  // namespace propbox
