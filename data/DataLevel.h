// DataLevel.h — the level-progress record: the current and highest level reached.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"

namespace propbox {

struct LevelSaveData {
    int id = 0;
    int enemyLeft = 0;
    int Id() const { return id; }
    void SetId(int v) { id = v; }
    int EnemyLeft() const { return enemyLeft; }
    void SetEnemyLeft(int v) { enemyLeft = v; }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelSaveData, id, enemyLeft)

struct LevelSave {
    int currentLevel = 0;
    int highestLevel = 0;
    std::vector<LevelSaveData> dataList;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelSave, currentLevel, highestLevel, dataList)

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
        payload_.currentLevel += 1;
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
