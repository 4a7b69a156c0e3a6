// DataLevel.h — the level-progress record: the current and highest level reached.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/RecordFields.h"
#include "engine/core/CheckedNumber.h"

namespace propbox {

struct LevelSaveData {
    int id = 0;
    int enemyLeft = 0;
    int Id() const { return id; }
    void SetId(int v) { id = v; }
    int EnemyLeft() const { return enemyLeft; }
    void SetEnemyLeft(int v) { enemyLeft = v; }
};
PROPBOX_RECORD_FIELDS(LevelSaveData, id, enemyLeft)

struct LevelSave {
    int currentLevel = 0;
    int highestLevel = 0;
    std::vector<LevelSaveData> dataList;
};
PROPBOX_RECORD_FIELDS(LevelSave, currentLevel, highestLevel, dataList)

class DataLevel : public RecordOf<LevelSave> {
    PROPBOX_TYPE_NAME(DataLevel)
public:
    void NewData() override {
        payload_ = LevelSave{1, 0, {}};
        SaveData();
    }
    LevelSave& GetLevelSave() { return payload_; }
    int CurrentLevelId() const { return payload_.currentLevel; }
    int HighestLevelId() const { return payload_.highestLevel; }
    int GetCurrentLevel() const { return payload_.currentLevel; }
    void PassLevel() {
        if (payload_.highestLevel < payload_.currentLevel) payload_.highestLevel = payload_.currentLevel;
        payload_.currentLevel = engine::SaturatingAdd(payload_.currentLevel, 1);
        SaveData();
    }
};

// Asks the preferences store whether its key exists, and uses the answer for nothing.
class FirstTimeCheck : public engine::Component {
public:
    bool firstTime = false;
    std::string key = " firstTimeCheck";
    void SaveData() { (void)GetSceneObject().GetEngine().Prefs().HasKey(key); }
};

// A component with no state and no behaviour.
class UpdateSaveData : public engine::Component {};

}  // namespace propbox
