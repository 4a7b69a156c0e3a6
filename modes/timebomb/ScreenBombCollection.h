// ScreenBombCollection.h — the bomb catalogue of the main scene, the way into the time bomb:
// one cell per bomb, locked ones as black silhouettes with an ad badge. Cells are made on the
// first showing and refreshed (unlock state, shine) on every later one.
#pragma once

#include <vector>

#include "core/TypeName.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "modes/timebomb/BombsAsset.h"
#include "modes/timebomb/ChoseBombs.h"
#include "ui/ScreenBase.h"

namespace propbox {

class DataBombUser;

class ScreenBombCollection : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenBombCollection)
public:
    static constexpr int numberColumnPerPage = 1;
    static constexpr float offSet = 0.01f;

    const engine::Prefab* bombPrefabs = nullptr;       // the cell template
    engine::Handle<engine::Transform> tfContent;       // parent of the cells
    engine::Handle<engine::Button> btnBack;
    engine::Handle<engine::ScrollRect> scrollRect;
    int numberOfChild = 0;
    float scrollRate = 0;
    std::vector<engine::Handle<ChoseBombs>> bombList;
    BombsAsset* bombAsset = nullptr;
    engine::Handle<DataBombUser> dataBombUser;

    void OnInit() override;
    void OnShow() override;
    void SpawnList();

private:
    bool wired_ = false;
};

}  // namespace propbox
