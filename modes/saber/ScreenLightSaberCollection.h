// ScreenLightSaberCollection.h — the saber catalogue, the way into the light saber: one cell
// per saber, locked ones as black silhouettes with an ad badge. Choosing a saber (the
// SaberSelect event with its SaberData) opens it on the saber screen. Cells are made once and
// refreshed each time the screen shows.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "modes/saber/ItemLightSaber.h"
#include "modes/saber/SaberAssets.h"
#include "ui/ScreenBase.h"

namespace propbox {

class DataSaberUser;
class ScreenSaberSimulation;

class ScreenLightSaberCollection : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenLightSaberCollection)
public:
    const engine::Prefab* itemLightSaberPrefab = nullptr;   // template of one cell
    engine::Handle<engine::Transform> content;              // parent of the cells
    engine::Handle<engine::Button> btnBack;
    engine::Handle<DataSaberUser> dataSaberUser;
    engine::Handle<ScreenSaberSimulation> screenSaberSimulation;
    std::vector<engine::Handle<ItemLightSaber>> itemLightSabers;
    SaberAssets* saberAssets = nullptr;

    void OnInit() override;
    void OnShow() override;
    void OnDestroy() override;
    void SpawnItem();
    void Simulation(const SaberData& saberData);

private:
    void OnSelect(std::any arg);
    bool listening_ = false;
};

}  // namespace propbox
