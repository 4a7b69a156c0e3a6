// ScreenSaberCollection.h — a second layout of the saber catalogue: a list of cells under a
// preview panel with the chosen saber's name, its picture (turned by dragging) and a play
// button. Nothing in the app opens it; it stays ready for a designer who wants it.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/saber/SaberAssets.h"
#include "modes/saber/SaberItem.h"
#include "ui/ScreenBase.h"

namespace propbox {

class DataSaberUser;
class ScreenSaberSimulation;

class ScreenSaberCollection : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenSaberCollection)
public:
    engine::Handle<engine::Button> btnBack;
    engine::Handle<engine::Text> weaponName;
    engine::Handle<engine::Button> btnPlay;
    engine::Handle<engine::SceneObject> IconAdsOfPlayBtn;   // shown while the previewed saber is locked
    engine::Handle<engine::Image> previewImage;
    SaberData saberData;                                    // the previewed entry
    engine::Handle<engine::Transform> content;
    const engine::Prefab* itemSaberPrefab = nullptr;
    engine::Handle<engine::RectTransform> mainPanel;
    engine::Handle<engine::CanvasGroup> previewPanel;
    std::vector<engine::Handle<SaberItem>> saberItemList;
    SaberAssets* saberAssets = nullptr;
    engine::Handle<DataSaberUser> dataSaberUser;
    engine::Handle<ScreenSaberSimulation> screenSaberSimulation;
    engine::Handle<SaberItem> currentSaberItem;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;
    void SetUpPreview(SaberItem* item);
    void SpawnList();

private:
    void OnSelect(std::any arg);
    void Play();
    bool listening_ = false;
};

}  // namespace propbox
