// DataSaberUser.h — the saber user record: which sabers and backdrops are unlocked, the backdrop
// chosen, the colour picked for each saber, and four switches that are stored but not obeyed
// (the saber follows the app-wide settings record). Seeded from the two catalogues'
// first-launch unlocks; every setter saves, but for the colour (see SetSaberColor).
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/RecordFields.h"

namespace propbox {

// The colour picked for one saber, as the colour bar's position (0 bottom, 1 top).
struct SaberColorSave {
    int idItem = 0;
    float sliderValue = 0.5f;
};
PROPBOX_RECORD_FIELDS(SaberColorSave, idItem, sliderValue)

struct DataSaveSaber {
    bool isShakeOn = true;
    bool isSoundOn = true;
    bool isHapticOn = true;
    bool isFlashOn = true;
    int currentBGID = 0;
    std::vector<int> saberUnlockList;     // idItem of every unlocked saber
    std::vector<int> saberBGUnlockList;   // id of every unlocked backdrop
    std::vector<SaberColorSave> saberColorList;   // sabers whose colour the user picked
};
PROPBOX_RECORD_FIELDS(DataSaveSaber, isShakeOn, isSoundOn, isHapticOn, isFlashOn, currentBGID, saberUnlockList,
                      saberBGUnlockList, saberColorList)

class DataSaberUser : public RecordOf<DataSaveSaber> {
    PROPBOX_TYPE_NAME(DataSaberUser)
public:
    // The defaults, then every catalogue entry flagged isUnlock in list order (an id listed
    // twice is appended twice), for sabers and backdrops; then saves.
    void NewData() override;
    void UnlockSaber(int id);             // appended unless present; saves in either case
    bool IsUnlockSaber(int id) const;
    void UnlockBG(int id);                // appended unless present; saves in either case
    bool IsUnlockBG(int id) const;
    void SetCurrentBGID(int id) { payload_.currentBGID = id; SaveData(); }
    void SetHaptic(bool on) { payload_.isHapticOn = on; SaveData(); }
    void SetSound(bool on) { payload_.isSoundOn = on; SaveData(); }
    void SetShake(bool on) { payload_.isShakeOn = on; SaveData(); }
    void SetFlash(bool on) { payload_.isFlashOn = on; SaveData(); }
    bool IsHapticOn() const { return payload_.isHapticOn; }
    bool IsSoundOn() const { return payload_.isSoundOn; }
    bool IsShakeOn() const { return payload_.isShakeOn; }
    bool IsFlashOn() const { return payload_.isFlashOn; }
    // The colour bar's position picked for saber `id`, kept within the bar; false for a saber
    // whose colour was never picked (it lights in its own).
    bool GetSaberColor(int id, float& sliderValue) const;
    // Keeps the pick without saving, since a drag along the bar changes it every frame: the
    // saber screen saves once the bar goes away or the screen is left, and a pause saves it.
    void SetSaberColor(int id, float sliderValue);
    void SaveSaberColors();               // saves when a pick changed since the last save
    void SaveData() override;

private:
    bool colorsUnsaved_ = false;
};

}  // namespace propbox
