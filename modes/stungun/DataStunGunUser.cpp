/*
 * Turns the stun gun record to and from JSON and changes it in memory, saving after each change.
 * Reading fills the fields first and then checks the gun kinds, so a stored number that names no
 * gun ends in an exception. A new record starts from the struct's defaults and takes its unlocked
 * guns from the catalogue.
 */
#include "modes/stungun/DataStunGunUser.h"

#include <algorithm>

#include "modes/stungun/StunGunAsset.h"

namespace propbox {

namespace {
// The enum can hold a number outside its named kinds after a read, so the check runs on the raw
// integer and the error carries the key at fault.
void CheckKind(StunGunType t, const std::string& key) {
    if (!IsStunGunType(int32_t(t))) throw RecordFieldError(key, "a stun gun kind", nlohmann::json(int32_t(t)));
}
}  // namespace

void to_json(nlohmann::json& j, const DataSaveStunGun& d) {
    j = nlohmann::json{{"currentType", d.currentType}, {"isFirstTut", d.isFirstTut}, {"isSoundOn", d.isSoundOn},
                       {"isHapticOn", d.isHapticOn}, {"isFlashOn", d.isFlashOn},
                       {"stunGunUnlockList", d.stunGunUnlockList}};
}

void from_json(const nlohmann::json& j, DataSaveStunGun& d) {
    using record_fields::ReadKey;
    record_fields::RequireObject(j);
    // A default-built record supplies the fallbacks, so the default values stay in one place, the
    // struct's initialisers.
    const DataSaveStunGun defaults{};
    ReadKey(j, "currentType", d.currentType, defaults.currentType);
    ReadKey(j, "isFirstTut", d.isFirstTut, defaults.isFirstTut);
    ReadKey(j, "isSoundOn", d.isSoundOn, defaults.isSoundOn);
    ReadKey(j, "isHapticOn", d.isHapticOn, defaults.isHapticOn);
    ReadKey(j, "isFlashOn", d.isFlashOn, defaults.isFlashOn);
    ReadKey(j, "stunGunUnlockList", d.stunGunUnlockList, defaults.stunGunUnlockList);
    CheckKind(d.currentType, "currentType");
    // The index becomes part of the key: a bad third entry is reported as stunGunUnlockList[2].
    for (size_t i = 0; i < d.stunGunUnlockList.size(); ++i)
        CheckKind(d.stunGunUnlockList[i], "stunGunUnlockList[" + std::to_string(i) + "]");
}

void DataStunGunUser::LoadData() {
    engine::Log::Debug("Load Data");
    RecordOf::LoadData();
}

void DataStunGunUser::NewData() {
    GameData::NewData();
    // Emptying the record first keeps old unlocks from being doubled by the seeding below.
    payload_ = DataSaveStunGun{};
    if (auto* dm = DataManager::Instance()) {
        if (auto* asset = dm->GetAsset<StunGunAsset>()) {
            for (const StunGunConfig& c : asset->dataList)
                if (!c.isLock) payload_.stunGunUnlockList.push_back(c.stunGunType);
        } else {
            engine::Log::Error("DataStunGunUser: no stun gun catalogue to seed the unlocked guns from");
        }
    }
    // The record is saved even without a catalogue; its unlock list is then empty.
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
