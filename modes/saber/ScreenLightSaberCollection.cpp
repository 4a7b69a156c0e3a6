/*
 * Fills a screen with one pooled cell per catalogue entry and hands the chosen entry to the saber
 * screen. OnInit fetches the user data and the catalogue that SpawnItem reads, so it has to run
 * before the first OnShow. A choice comes back as a SaberSelect event, whose SaberData goes
 * through OnSelect to Simulation, which hides this screen and shows the other.
 */
#include "modes/saber/ScreenLightSaberCollection.h"

#include "audio/PoolManager.h"
#include "engine/core/Assert.h"
#include "modes/saber/DataSaberUser.h"
#include "modes/saber/ScreenSaberSimulation.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

void ScreenLightSaberCollection::OnInit() {
    ScreenBase::OnInit();
    dataSaberUser = ModeServices::Data<DataSaberUser>();
    saberAssets = ModeServices::Asset<SaberAssets>();
    if (!saberAssets) engine::Log::Error("ScreenLightSaberCollection: no saber catalogue");
    itemLightSabers.clear();
    UiKit::OnClick(btnBack, [this] { ModeServices::BackToMenu(*this, "back_lightsaber"); });
    // The flag keeps a repeated OnInit from registering the handler twice, and tells OnDestroy
    // whether there is one to remove.
    if (!listening_) {
        ModeServices::Listen(EventID::SaberSelect, EventHandler(this, &ScreenLightSaberCollection::OnSelect));
        listening_ = true;
    }
}

void ScreenLightSaberCollection::OnDestroy() {
    if (listening_) ModeServices::Unlisten(EventID::SaberSelect, EventHandler(this, &ScreenLightSaberCollection::OnSelect));
}

void ScreenLightSaberCollection::OnSelect(std::any arg) {
    // The pointer form of any_cast gives null for another payload type, so a SaberSelect carrying
    // a SaberItem* is ignored here.
    if (const SaberData* d = std::any_cast<SaberData>(&arg)) Simulation(*d);
}

void ScreenLightSaberCollection::OnShow() {
    ScreenBase::OnShow();
    SpawnItem();
}

void ScreenLightSaberCollection::SpawnItem() {
    if (!saberAssets) return;
    DataSaberUser* user = dataSaberUser.Get();
    // Without user data every saber counts as locked.
    auto locked = [user](const SaberData& d) { return !user || !user->IsUnlockSaber(d.idItem); };
    // Later showings reuse the cells: cell i is given entry i again with its present lock state,
    // up to the end of the shorter list.
    if (!itemLightSabers.empty()) {
        for (size_t i = 0; i < saberAssets->datas.size() && i < itemLightSabers.size(); ++i)
            if (ItemLightSaber* item = itemLightSabers[i].Get()) {
                item->Init(saberAssets->datas[i], locked(saberAssets->datas[i]));
                item->Shiny();
            }
        return;
    }
    PROPBOX_ASSERT(itemLightSaberPrefab && ModeServices::Pools(),
                   "the saber collection has its cell template and a pool");
    if (!itemLightSaberPrefab || !ModeServices::Pools()) return;
    for (const SaberData& entry : saberAssets->datas) {
        engine::Handle<engine::Transform> t =
            ModeServices::Pools()->SpawnObject(itemLightSaberPrefab, {0, 0, 0}, engine::Quaternion{}, content.Get());
        if (!t) continue;
        t->GetSceneObject().SetActive(true);
        ItemLightSaber* item = t->GetSceneObject().GetComponent<ItemLightSaber>();
        PROPBOX_ASSERT(item, "the saber collection's cell template carries an ItemLightSaber");
        if (!item) continue;
        t->SetLocalScale({1, 1, 1});
        item->Init(entry, locked(entry));
        item->Shiny();
        itemLightSabers.emplace_back(item);
    }
}

void ScreenLightSaberCollection::Simulation(const SaberData& saberData) {
    if (UIManager* ui = ModeServices::Pages(); !screenSaberSimulation && ui)
        screenSaberSimulation = ui->GetScreen<ScreenSaberSimulation>();
    ScreenSaberSimulation* screen = screenSaberSimulation.Get();
    PROPBOX_ASSERT(screen, "the saber collection opens the saber screen of its scene");
    if (!screen) return;
    // The entry has to be in place before OnShow, which spawns the saber from it.
    screen->saberData = saberData;
    OnHide();
    screen->OnShow();
}

}  // namespace propbox
