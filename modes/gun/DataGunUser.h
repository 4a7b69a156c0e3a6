// DataGunUser.h — the gun unlock record: the gun kinds the user has unlocked, in the order they
// were unlocked, and the display-language choice. Seeded from the catalogue's first-start
// unlocks; every setter saves at once.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/LanguageRecord.h"
#include "data/RecordFields.h"
#include "modes/gun/GunData.h"
#include "modes/gun/GunType.h"

namespace propbox {

struct DataSaveGun {
    int32_t languageID = 0;
    // Kinds unlocked by records written before entries unlocked one by one: every catalogue
    // entry of such a kind stays unlocked.
    std::vector<GunType> unLockList;
    std::vector<int32_t> unLockIdList;   // catalogue entry ids unlocked, each on its own
};
PROPBOX_RECORD_FIELDS(DataSaveGun, languageID, unLockList, unLockIdList)

class DataGunUser : public RecordOf<DataSaveGun>, public LanguageRecord {
    PROPBOX_TYPE_NAME(DataGunUser)
public:
    // A fresh payload listing the id of every catalogue entry flagged IsUnLock, in catalogue
    // order; then saves.
    void NewData() override;
    // The entry alone (not the other entries of its kind); appended unless present; saves.
    void UnLockGun(const GunData& gun);
    bool isUnLockGun(const GunData& gun) const;
    // By kind, as records written before kept them: every entry of the kind.
    void UnLockGun(GunType gunType);
    bool isUnLockGun(GunType type) const;
    int GetLanguageId() const override { return payload_.languageID; }
    void SetLanguageId(int id) override { payload_.languageID = id; SaveData(); }
};

}  // namespace propbox
