/*
 * Keeps unlocked guns in two lists, one of entry ids and one of whole kinds. An entry counts as
 * unlocked when either list covers it, so unlocking an entry whose kind is already listed adds no
 * id.
 */
#include "modes/gun/DataGunUser.h"

#include <algorithm>

#include "modes/gun/GunAsset.h"

namespace propbox {

void DataGunUser::NewData() {
    GameData::NewData();
    payload_ = DataSaveGun{};
    // Without a catalogue the fresh record is still saved, with both lists empty.
    if (auto* dm = DataManager::Instance()) {
        if (auto* guns = dm->GetAsset<GunAsset>()) {
            for (const GunData& d : guns->dataList)
                if (d.IsUnLock) payload_.unLockIdList.push_back(d.id);
        } else {
            engine::Log::Error("DataGunUser: no gun catalogue to seed the unlocked guns from");
        }
    }
    SaveData();
}

void DataGunUser::UnLockGun(const GunData& gun) {
    if (!isUnLockGun(gun)) payload_.unLockIdList.push_back(gun.id);
    SaveData();
}

bool DataGunUser::isUnLockGun(const GunData& gun) const {
    const auto& ids = payload_.unLockIdList;
    return std::find(ids.begin(), ids.end(), gun.id) != ids.end() || isUnLockGun(gun.gunType);
}

void DataGunUser::UnLockGun(GunType gunType) {
    if (!isUnLockGun(gunType)) payload_.unLockList.push_back(gunType);
    SaveData();
}

bool DataGunUser::isUnLockGun(GunType type) const {
    return std::find(payload_.unLockList.begin(), payload_.unLockList.end(), type) != payload_.unLockList.end();
}

}  // namespace propbox
