/*
 * Fills the saber record on a first launch and answers or extends its two lists of unlocked ids.
 * Lookups scan a list from front to back, so the order in which ids were added doesn't matter.
 * Each method that changes the record works on payload_ and ends in SaveData.
 */
#include "modes/saber/DataSaberUser.h"

#include <algorithm>

#include "modes/saber/SaberAssets.h"
#include "modes/saber/SaberBGAsset.h"

namespace propbox {

namespace {
bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
}  // namespace

void DataSaberUser::NewData() {
    engine::Log::Info("1 : new saber user data");
    payload_ = DataSaveSaber{};
    // Without a DataManager both catalogue lookups come out null: the two lists stay empty, an
    // error is logged for each, and the record is still saved with its defaults.
    DataManager* dm = DataManager::HasInstance() ? DataManager::Instance() : nullptr;
    if (auto* sabers = dm ? dm->GetAsset<SaberAssets>() : nullptr) {
        for (const SaberData& d : sabers->datas)
            if (d.isUnlock) payload_.saberUnlockList.push_back(d.idItem);
    } else {
        engine::Log::Error("DataSaberUser: no saber catalogue to seed the unlocked sabers from");
    }
    if (auto* backdrops = dm ? dm->GetAsset<SaberBGAsset>() : nullptr) {
        for (const SaberBG& d : backdrops->datas)
            if (d.isUnlock) payload_.saberBGUnlockList.push_back(d.id);
    } else {
        engine::Log::Error("DataSaberUser: no backdrop catalogue to seed the unlocked backdrops from");
    }
    SaveData();
}

void DataSaberUser::UnlockSaber(int id) {
    if (!IsUnlockSaber(id)) payload_.saberUnlockList.push_back(id);
    SaveData();
}

bool DataSaberUser::IsUnlockSaber(int id) const { return Contains(payload_.saberUnlockList, id); }

void DataSaberUser::UnlockBG(int id) {
    if (!IsUnlockBG(id)) payload_.saberBGUnlockList.push_back(id);
    SaveData();
}

bool DataSaberUser::IsUnlockBG(int id) const { return Contains(payload_.saberBGUnlockList, id); }

}  // namespace propbox
