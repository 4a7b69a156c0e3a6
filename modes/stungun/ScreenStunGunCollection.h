// ScreenStunGunCollection.h — the stun gun catalogue as cells, each unlocked or locked by the
// stun gun user record. Cells are made from their template on the first showing and refreshed
// on every later one.
#pragma once

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "modes/stungun/StunGunConfig.h"
#include "ui/ScreenBase.h"

namespace propbox {

class DataStunGunUser;
class PlayerStunGun;
class StunGunAsset;
class StunGunItem;

class ScreenStunGunCollection : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenStunGunCollection)
public:
    engine::Handle<engine::Button> btnBack;
    engine::Handle<DataStunGunUser> datauser;
    StunGunAsset* stunGunAsset = nullptr;
    engine::Handle<engine::Transform> content;           // parent of the cells
    const engine::Prefab* stunGunItemPrefabs = nullptr;  // the cell template
    std::vector<engine::Handle<StunGunItem>> stunGunItemsList;
    engine::Handle<PlayerStunGun> playerStunGun;
    // Where the cells go: columns of `cellSize` cells `spacing` apart, from the top.
    engine::Vector2 cellSize{480, 560};
    engine::Vector2 spacing{24, 24};
    int columns = 2;
    float bottomPadding = 0;

    void OnInit() override;
    void OnShow() override;
    void SpawnList();
    // Chooses the gun and opens it as a cell does, then unlocks its kind.
    void UnlockHandle(const StunGunConfig& config);

private:
    void Place(engine::Transform& cell, size_t index) const;
};

}  // namespace propbox
