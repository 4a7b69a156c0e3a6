#include "modes/gun/ScreenGunCollection.h"

#include "audio/PoolManager.h"
#include "engine/core/Assert.h"
#include "modes/gun/Player.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

namespace propbox {

void ScreenGunCollection::OnInit() {
    ScreenBase::OnInit();
    if (DataManager::HasInstance()) {
        DataManager* dm = DataManager::Instance();
        gunAsset = dm->GetAsset<GunAsset>();
        dataGunUser = dm->GetData<DataGunUser>();
    }
    if (!gunAsset) engine::Log::Error("ScreenGunCollection: no gun catalogue");
    if (!gameManager && GameManager::HasInstance()) gameManager = GameManager::Instance();
    UiKit::OnClick(btnSettings, [] {
        ModeServices::ShowSettings();
    });
    UiKit::OnClick(btnList, [] {
        if (!UIManager::HasInstance()) return;
        UIManager::Instance()->HideScreen(kTypeName);
        UIManager::Instance()->ShowScreen("ScreenHome");
    });
    UiKit::OnClick(btnBack, [] { ModeServices::BackToMenu("back_gun"); });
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

void ScreenGunCollection::SpawnList() {
    if (!gunAsset) return;
    DataGunUser* user = dataGunUser.Get();
    auto unlocked = [user](const GunData& d) { return user && user->isUnLockGun(d); };
    if (!gunItemsList.empty()) {
        for (size_t i = 0; i < gunItemsList.size() && i < gunAsset->dataList.size(); ++i)
            if (GunItem* item = gunItemsList[i].Get()) item->SetData(gunAsset->dataList[i], unlocked(gunAsset->dataList[i]));
        return;
    }
    PROPBOX_ASSERT(gunPrefab && PoolManager::HasInstance(), "the gun collection has its item template and a pool");
    if (!gunPrefab || !PoolManager::HasInstance()) return;
    for (const GunData& entry : gunAsset->dataList) {
        engine::Handle<engine::Transform> t = PoolManager::Instance()->SpawnObject(gunPrefab);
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
