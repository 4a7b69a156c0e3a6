// PopUpBGSaber.h — the backdrop picker of the saber screen: one button per catalogue backdrop,
// locked ones unlocked by a rewarded ad. A press shows the backdrop on the saber screen at once;
// the choice is written to the saber user record when the picker closes.
#pragma once

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "modes/saber/SaberBGAsset.h"
#include "ui/ScreenBase.h"

namespace propbox {

class ScreenSaberSimulation;
class DataSaberUser;
class btnBGItem;

class PopUpBGSaber : public PopupBase {
    PROPBOX_TYPE_NAME(PopUpBGSaber)
public:
    engine::Handle<engine::Transform> content;           // parent of the buttons
    const engine::Prefab* btnBGprefab = nullptr;         // template of one button
    engine::Handle<engine::Button> btnClose;
    engine::Handle<ScreenSaberSimulation> screenSaberSimulation;
    SaberBGAsset* saberBGAsset = nullptr;
    engine::Handle<engine::RectTransform> panel;
    std::vector<engine::Handle<btnBGItem>> btnBGItemList;
    engine::Handle<DataSaberUser> dataSaberUser;
    int currentBGId = 0;                                 // chosen here; saved when the picker hides

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void SpawnList();
    void ChangeBackground(const SaberBG& saberBG);
};

}  // namespace propbox
