#include "modes/gun/ScreenGunCollection.h"

#include "audio/AudioManager.h"
#include "audio/PoolManager.h"
#include "modes/gun/Player.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
void Click() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
}
}  // namespace

void ScreenGunCollection::OnInit() {
    ScreenBase::OnInit();
    if (DataManager::HasInstance()) {
        DataManager* dm = DataManager::Instance();
        gunAsset = dm->GetAsset<GunAsset>();
        dataGunUser = dm->GetData<DataGunUser>();
    }
    if (!gunAsset) engine::Log::Error("ScreenGunCollection: no gun catalogue");
    if (!gameManager && GameManager::HasInstance()) gameManager = GameManager::Instance();
    if (btnSettings) btnSettings->onClick.AddListener([] {
        Click();
        if (UIManager::HasInstance()) UIManager::Instance()->ShowPopup("PopupSetting");
    });
    if (btnList) btnList->onClick.AddListener([] {
        Click();
        if (!UIManager::HasInstance()) return;
        UIManager::Instance()->HideScreen(kTypeName);
        UIManager::Instance()->ShowScreen("ScreenHome");
    });
    if (btnBack) btnBack->onClick.AddListener([this] {
        Click();
        ModeServices::ShowAdUnit(*this, [] {
            ModeServices::LoadBannerAds();
            if (!UIManager::HasInstance()) return;
            UIManager::Instance()->ShowScreen("ScreenSelectMode");
            UIManager::Instance()->HideScreen(kTypeName);
        }, "back_gun");
    });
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
    if (!gunPrefab || !PoolManager::HasInstance()) {
        engine::Log::Error("ScreenGunCollection: no item template or pool to list the guns with");
        return;
    }
    for (const GunData& entry : gunAsset->dataList) {
        engine::Handle<engine::Transform> t = PoolManager::Instance()->SpawnObject(gunPrefab);
        if (!t) continue;
        GunItem* item = t->GetSceneObject().GetComponent<GunItem>();
        if (!item) {
            engine::Log::Error("ScreenGunCollection: the item template carries no GunItem");
            continue;
        }
        item->SetData(entry, unlocked(entry));
        t->SetParent(content.Get(), false);
        t->SetLocalScale({1, 1, 1});
        gunItemsList.emplace_back(item);
    }
}

}  // namespace propbox
