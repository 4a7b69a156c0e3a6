// ScreenGunCollection.h — the list of every catalogue gun, each shown unlocked or locked by its
// kind's state in the unlock record. Items are made once and refreshed each time it shows.
#pragma once

#include <vector>

#include "core/GameManager.h"
#include "engine/ui/Button.h"
#include "modes/gun/DataGunUser.h"
#include "modes/gun/GunAsset.h"
#include "modes/gun/GunItem.h"
#include "ui/ScreenBase.h"

namespace propbox {

class ScreenGunCollection : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenGunCollection)
public:
    engine::Handle<engine::Button> btnSettings, btnBack;
    engine::Handle<engine::Transform> content;       // parent of the items
    const engine::Prefab* gunPrefab = nullptr;       // the item template
    std::vector<engine::Handle<GunItem>> gunItemsList;
    std::vector<engine::Handle<engine::Component>> gunItemNativeAdsList;
    GunAsset* gunAsset = nullptr;
    engine::Handle<DataGunUser> dataGunUser;
    engine::Handle<GameManager> gameManager;
    engine::Handle<engine::Button> btnList;          // authored: the older gun list (ScreenHome)

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void SpawnList();

private:
    void ShowPlayer(bool on);
};

}  // namespace propbox
