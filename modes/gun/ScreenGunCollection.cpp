/*
 * Shows the catalogue as a page of gun items and leads from there to the settings, the older list
 * or the menu. OnInit finds the catalogue, the unlock record and the game manager; each OnShow
 * then hides the player's object and calls SpawnList, which builds the items or refreshes them.
 * OnHide makes the player visible again.
 */
#include "modes/gun/ScreenGunCollection.h"

#include "audio/PoolManager.h"
#include "engine/core/Assert.h"
#include "modes/gun/Player.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

void ScreenGunCollection::OnInit() {
    ScreenBase::OnInit();
    if (DataManager* dm = ModeServices::Store()) {
        gunAsset = dm->GetAsset<GunAsset>();
        dataGunUser = dm->GetData<DataGunUser>();
    }
    if (!gunAsset) engine::Log::Error("ScreenGunCollection: no gun catalogue");
    // A game manager that is already set is kept.
    if (!gameManager) gameManager = ModeServices::Game();
    UiKit::OnClick(btnSettings, [] {
        ModeServices::ShowSettings();
    });
    UiKit::OnClick(btnList, [] {
        UIManager* ui = ModeServices::Pages();
        if (!ui) return;
        // Hiding comes first: this page's OnHide switches the player on, and ScreenHome's OnShow
        // has to switch it off after that.
        ui->HideScreen(kTypeName);
        ui->ShowScreen("ScreenHome");
    });
    UiKit::OnClick(btnBack, [this] { ModeServices::BackToMenu(*this, "back_gun"); });
}

void ScreenGunCollection::ShowPlayer(bool on) {
    if (GameManager* gm = gameManager.Get())
        if (Player* p = gm->player.Get()) p->GetSceneObject().SetActive(on);
}

void ScreenGunCollection::OnShow() {
    ScreenBase::OnShow();
    ShowPlayer(false);
    SpawnList();
}

void ScreenGunCollection::OnHide() {
    ScreenBase::OnHide();
    ShowPlayer(true);
}

// Once the item list holds anything, later calls only refresh it, which is how an unlock made
// elsewhere shows up here. If the first fill made no item, the next show tries again.
void ScreenGunCollection::SpawnList() {
    if (!gunAsset) return;
    DataGunUser* user = dataGunUser.Get();
    // Without an unlock record every gun counts as locked.
    auto unlocked = [user](const GunData& d) { return user && user->isUnLockGun(d); };
    if (!gunItemsList.empty()) {
        // Item i takes catalogue entry i, up to the end of the shorter list.
        for (size_t i = 0; i < gunItemsList.size() && i < gunAsset->dataList.size(); ++i)
            if (GunItem* item = gunItemsList[i].Get()) item->SetData(gunAsset->dataList[i], unlocked(gunAsset->dataList[i]));
        return;
    }
    PROPBOX_ASSERT(gunPrefab && ModeServices::Pools(), "the gun collection has its item template and a pool");
    if (!gunPrefab || !ModeServices::Pools()) return;
    for (const GunData& entry : gunAsset->dataList) {
        engine::Handle<engine::Transform> t = ModeServices::Pools()->SpawnObject(gunPrefab);
        if (!t) continue;
        GunItem* item = t->GetSceneObject().GetComponent<GunItem>();
        PROPBOX_ASSERT(item, "the gun collection's item template carries a GunItem");
        if (!item) continue;
        item->SetData(entry, unlocked(entry));
        t->SetParent(content.Get(), false);
        t->SetLocalScale({1, 1, 1});
        gunItemsList.emplace_back(item);
    }
}

}  // namespace propbox
