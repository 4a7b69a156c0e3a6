// DataGunUser.h — the gun unlock record: the gun kinds the user has unlocked, in the order they
// were unlocked, and the display-language choice. Seeded from the catalogue's first-start
// unlocks; every setter saves at once.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/LanguageRecord.h"
#include "data/RecordFields.h"
#include "modes/gun/GunType.h"

namespace propbox {

struct DataSaveGun {
    int32_t languageID = 0;
    std::vector<GunType> unLockList;
};
PROPBOX_RECORD_FIELDS(DataSaveGun, languageID, unLockList)

class DataGunUser : public RecordOf<DataSaveGun>, public LanguageRecord {
    PROPBOX_TYPE_NAME(DataGunUser)
public:
    // A fresh payload listing the kind of every catalogue entry flagged IsUnLock, in
    // catalogue order (once per such entry); then saves.
    void NewData() override;
    void UnLockGun(GunType gunType);      // appended unless present; saves in either case
    bool isUnLockGun(GunType type) const;
    int GetLanguageId() const override { return payload_.languageID; }
    void SetLanguageId(int id) override { payload_.languageID = id; SaveData(); }
};

}  // namespace propbox
