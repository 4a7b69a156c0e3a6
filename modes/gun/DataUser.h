// DataUser.h — the older gun-list record: the favourites read by the older gun list, and the
// unlocked and locked gun lists written once when the record is first made.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/RecordFields.h"
#include "modes/gun/GunType.h"

namespace propbox {

struct GunLockData {
    GunType type = GunType::AI_L96A1;
    int32_t numberAds = 0;   // rewarded ads watched towards it; nothing increases it
};
PROPBOX_RECORD_FIELDS(GunLockData, type, numberAds)

struct DataSaveUser {
    bool isNoAd = false;
    bool isFlash = true;
    std::vector<GunType> gunFavoriteTypeList;
    std::vector<GunType> gunUnlockList;
    std::vector<GunLockData> gunLockDataList;
    std::vector<GunType> gunBottleUnlockList;
    std::vector<GunLockData> gunBottleLockDataList;
};
PROPBOX_RECORD_FIELDS(DataSaveUser, isNoAd, isFlash, gunFavoriteTypeList, gunUnlockList,
                       gunLockDataList, gunBottleUnlockList, gunBottleLockDataList)

class DataUser : public RecordOf<DataSaveUser> {
    PROPBOX_TYPE_NAME(DataUser)
public:
    // Unlocked catalogue kinds into gunUnlockList, a lock entry for every other entry; saves.
    void NewData() override;
    bool IsUnlock(GunType type) const;   // no lock entry of that kind
    void Initiate() override {}
};

}  // namespace propbox
