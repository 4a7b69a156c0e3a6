// DataUser.h — the older gun-list record: the favourite guns of the older gun list, and the
// unlocked and locked gun lists written once when the record is first made.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/RecordFields.h"
#include "modes/gun/GunType.h"

namespace propbox {

class GunAsset;
struct GunData;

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
    // Favourites by catalogue entry id, in the order they were chosen. A kind names several
    // entries (finishes, skins), so the kinds of gunFavoriteTypeList, kept from older records,
    // each stand for the first entry of their kind.
    std::vector<int32_t> gunFavoriteIdList;
};
PROPBOX_RECORD_FIELDS(DataSaveUser, isNoAd, isFlash, gunFavoriteTypeList, gunUnlockList,
                       gunLockDataList, gunBottleUnlockList, gunBottleLockDataList, gunFavoriteIdList)

class DataUser : public RecordOf<DataSaveUser> {
    PROPBOX_TYPE_NAME(DataUser)
public:
    // Unlocked catalogue kinds into gunUnlockList, a lock entry for every other entry; saves.
    void NewData() override;
    bool IsUnlock(GunType type) const;   // no lock entry of that kind
    void Initiate() override {}

    // The favourite entries of `guns` in the order they were chosen (the older records' kinds
    // after them); ids and kinds the catalogue no longer has are left out.
    std::vector<const GunData*> Favorites(const GunAsset& guns) const;
    bool IsFavorite(const GunAsset& guns, const GunData& gun) const;
    // Adds or removes the entry (and a kind of an older record that stands for it); saves.
    void SetFavorite(const GunAsset& guns, const GunData& gun, bool on);
};

}  // namespace propbox
