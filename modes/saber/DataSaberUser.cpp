/*
 * Keeps the saber user's unlocks, backdrop choice and colour picks in one payload. Unlocks save at
 * once, while a colour pick only raises colorsUnsaved_ and waits for SaveSaberColors or any other
 * save. Colour positions pass through OnBar both when stored and when read, so a value outside the
 * bar in the payload still comes out between 0 and 1.
 */
#include "modes/saber/DataSaberUser.h"

#include <algorithm>

#include "modes/saber/SaberAssets.h"
#include "modes/saber/SaberBGAsset.h"

namespace propbox {

namespace {
bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
// A position on the colour bar: 0 to 1 (NaN counts as the bottom).
float OnBar(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; }
}  // namespace

void DataSaberUser::NewData() {
    engine::Log::Debug("1 : new saber user data");
    // Starting from a fresh payload empties the unlock lists, so seeding does not append to
    // earlier entries. A missing catalogue is logged and leaves its list empty; the record is
    // saved all the same.
    payload_ = DataSaveSaber{};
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

// On false, sliderValue is left untouched, so a default the caller put there survives.
bool DataSaberUser::GetSaberColor(int id, float& sliderValue) const {
    for (const SaberColorSave& c : payload_.saberColorList)
        if (c.idItem == id) {
            sliderValue = OnBar(c.sliderValue);
            return true;
        }
    return false;
}

void DataSaberUser::SetSaberColor(int id, float sliderValue) {
    sliderValue = OnBar(sliderValue);
    for (SaberColorSave& c : payload_.saberColorList)
        if (c.idItem == id) {
            // The flag is or-ed so that repeating one saber's pick does not clear another's
            // pending change: 0.3 over 0.3 adds nothing, 0.3 to 0.4 sets it.
            colorsUnsaved_ |= c.sliderValue != sliderValue;
            c.sliderValue = sliderValue;
            return;
        }
    payload_.saberColorList.push_back({id, sliderValue});
    colorsUnsaved_ = true;
}

void DataSaberUser::SaveSaberColors() {
    if (colorsUnsaved_) SaveData();
}

void DataSaberUser::SaveData() {
    // Cleared in the override that every save here goes through, so a save made for an unlock also
    // settles waiting colour picks and SaveSaberColors then does nothing.
    colorsUnsaved_ = false;
    RecordOf<DataSaveSaber>::SaveData();
}

}  // namespace propbox
