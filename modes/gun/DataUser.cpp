/*
 * Stores favourites as entry ids, next to older favourites by kind that each stand for the entry
 * GetData returns. Listing, testing and removal all follow that rule, so they agree on what is a
 * favourite.
 */
#include "modes/gun/DataUser.h"

#include <algorithm>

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

// Only the lock list is consulted: a kind with both a locked and an unlocked entry counts as
// locked, and a kind the record has never seen counts as unlocked.
bool DataUser::IsUnlock(GunType type) const {
    for (const GunLockData& l : payload_.gunLockDataList)
        if (l.type == type) return false;
    return true;
}

std::vector<const GunData*> DataUser::Favorites(const GunAsset& guns) const {
    std::vector<const GunData*> out;
    auto add = [&out](const GunData* d) {
        // Drops nulls from ids or kinds the catalogue lacks, and keeps the earlier place of an
        // entry reached by both id and kind.
        if (d && std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
    };
    for (int32_t id : payload_.gunFavoriteIdList) add(guns.GetDataByID(id));
    for (GunType type : payload_.gunFavoriteTypeList) add(guns.GetData(type));
    return out;
}

bool DataUser::IsFavorite(const GunAsset& guns, const GunData& gun) const {
    const auto& ids = payload_.gunFavoriteIdList;
    if (std::find(ids.begin(), ids.end(), gun.id) != ids.end()) return true;
    const auto& kinds = payload_.gunFavoriteTypeList;
    const GunData* first = guns.GetData(gun.gunType);
    return first && first->id == gun.id && std::find(kinds.begin(), kinds.end(), gun.gunType) != kinds.end();
}

void DataUser::SetFavorite(const GunAsset& guns, const GunData& gun, bool on) {
    auto& ids = payload_.gunFavoriteIdList;
    if (on) {
        if (!IsFavorite(guns, gun)) ids.push_back(gun.id);
    } else {
        std::erase(ids, gun.id);
        const GunData* first = guns.GetData(gun.gunType);
        // Without this the entry would remain a favourite through its kind after its id is erased.
        if (first && first->id == gun.id) std::erase(payload_.gunFavoriteTypeList, gun.gunType);
    }
    SaveData();
}

}  // namespace propbox
