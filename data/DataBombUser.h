// DataBombUser.h — the app-wide settings record: music, sound, vibration, effect and flash
// switches, the unlocked bomb ids / minesweeper mode numbers, and when the app first started.
// Every setter saves at once.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/RecordFields.h"

namespace propbox {

struct DataSaveBombUser {
    std::string startTime;        // local date and time, ISO 8601
    std::string startTimeString;  // the same moment as display text
    bool isVibrationOn = false;
    bool isMusicOn = false;
    bool isSoundOn = false;
    bool isEffectOn = false;
    bool isFlashOn = false;
    std::vector<int> unlockModes;
};
PROPBOX_RECORD_FIELDS(DataSaveBombUser, startTime, startTimeString, isVibrationOn,
                       isMusicOn, isSoundOn, isEffectOn, isFlashOn, unlockModes)

class DataBombUser : public RecordOf<DataSaveBombUser> {
    PROPBOX_TYPE_NAME(DataBombUser)
public:
    void NewData() override;
    bool HasMusic() const { return payload_.isMusicOn; }
    bool HasSound() const { return payload_.isSoundOn; }
    bool HasVibration() const { return payload_.isVibrationOn; }
    bool HasEffect() const { return payload_.isEffectOn; }
    bool HasFlashOn() const { return payload_.isFlashOn; }
    void SetMusic(bool on) { payload_.isMusicOn = on; SaveData(); }
    void SetSound(bool on) { payload_.isSoundOn = on; SaveData(); }
    void SetVibration(bool on) { payload_.isVibrationOn = on; SaveData(); }
    void SetEffect(bool on) { payload_.isEffectOn = on; SaveData(); }
    void SetFlash(bool on) { payload_.isFlashOn = on; SaveData(); }
    void UnlockMode(int id);
    bool IsUnlockMode(int modeId) const;
};

}  // namespace propbox
