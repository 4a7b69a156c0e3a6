#include "modes/saber/ScreenLightSaberCollection.h"

#include "audio/AudioManager.h"
#include "audio/PoolManager.h"
#include "modes/saber/DataSaberUser.h"
#include "modes/saber/ScreenSaberSimulation.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"

namespace propbox {

void ScreenLightSaberCollection::OnInit() {
    ScreenBase::OnInit();
    dataSaberUser = ModeServices::Data<DataSaberUser>();
    saberAssets = ModeServices::Asset<SaberAssets>();
    if (!saberAssets) engine::Log::Error("ScreenLightSaberCollection: no saber catalogue");
    itemLightSabers.clear();
    if (btnBack) btnBack->onClick.AddListener([this] {
        if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
        ModeServices::ShowAdUnit(*this, [] {
            ModeServices::LoadBannerAds();
            if (!UIManager::HasInstance()) return;
            UIManager::Instance()->ShowScreen("ScreenSelectMode");
            UIManager::Instance()->HideScreen(kTypeName);
        }, "back_lightsaber");
    });
    if (!listening_) {
        ModeServices::Listen(EventID::SaberSelect, EventHandler(this, &ScreenLightSaberCollection::OnSelect));
        listening_ = true;
    }
}

void ScreenLightSaberCollection::OnDestroy() {
    if (listening_) ModeServices::Unlisten(EventID::SaberSelect, EventHandler(this, &ScreenLightSaberCollection::OnSelect));
}

void ScreenLightSaberCollection::OnSelect(std::any arg) {
    if (const SaberData* d = std::any_cast<SaberData>(&arg)) Simulation(*d);
}

void ScreenLightSaberCollection::OnShow() {
    ScreenBase::OnShow();
    SpawnItem();
}

void ScreenLightSaberCollection::SpawnItem() {
    if (!saberAssets) return;
    DataSaberUser* user = dataSaberUser.Get();
    auto locked = [user](const SaberData& d) { return !user || !user->IsUnlockSaber(d.idItem); };
    if (!itemLightSabers.empty()) {
        for (size_t i = 0; i < saberAssets->datas.size() && i < itemLightSabers.size(); ++i)
            if (ItemLightSaber* item = itemLightSabers[i].Get()) {
                item->Init(saberAssets->datas[i], locked(saberAssets->datas[i]));
                item->Shiny();
            }
        return;
    }
    if (!itemLightSaberPrefab || !PoolManager::HasInstance()) {
        engine::Log::Error("ScreenLightSaberCollection: no cell template or pool to list the sabers with");
        return;
    }
    for (const SaberData& entry : saberAssets->datas) {
        engine::Handle<engine::Transform> t =
            PoolManager::Instance()->SpawnObject(itemLightSaberPrefab, {0, 0, 0}, engine::Quaternion{}, content.Get());
        if (!t) continue;
        t->GetSceneObject().SetActive(true);
        ItemLightSaber* item = t->GetSceneObject().GetComponent<ItemLightSaber>();
        if (!item) {
            engine::Log::Error("ScreenLightSaberCollection: the cell template carries no ItemLightSaber");
            continue;
        }
        t->SetLocalScale({1, 1, 1});
        item->Init(entry, locked(entry));
        item->Shiny();
        itemLightSabers.emplace_back(item);
    }
}

void ScreenLightSaberCollection::Simulation(const SaberData& saberData) {
    if (!screenSaberSimulation && UIManager::HasInstance())
        screenSaberSimulation = UIManager::Instance()->GetScreen<ScreenSaberSimulation>();
    ScreenSaberSimulation* screen = screenSaberSimulation.Get();
    if (!screen) {
        engine::Log::Error("ScreenLightSaberCollection: no saber screen to open {0} on", saberData.nameItem);
        return;
    }
    screen->saberData = saberData;
    OnHide();
    screen->OnShow();
}

}  // namespace propbox
