#include "modes/gun/DataUser.h"

#include "modes/gun/GunAsset.h"

namespace propbox {

void DataUser::NewData() {
    engine::Log::Debug("New Data Gun");
    payload_ = DataSaveUser{};
    if (auto* dm = DataManager::Instance())
        if (auto* guns = dm->GetAsset<GunAsset>())
            for (const GunData& d : guns->dataList) {
                if (d.IsUnLock) payload_.gunUnlockList.push_back(d.gunType);
                else payload_.gunLockDataList.push_back({d.gunType, 0});
            }
    SaveData();
}

bool DataUser::IsUnlock(GunType type) const {
    for (const GunLockData& l : payload_.gunLockDataList)
        if (l.type == type) return false;
    return true;
}

}  // namespace propbox
