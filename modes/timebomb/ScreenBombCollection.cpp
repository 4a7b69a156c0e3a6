#include "modes/timebomb/ScreenBombCollection.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "audio/PoolManager.h"
#include "core/FrameWorkUtility.h"
#include "data/DataBombUser.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"

namespace propbox {

void ScreenBombCollection::OnInit() {
    ScreenBase::OnInit();
    bombAsset = ModeServices::Asset<BombsAsset>();
    dataBombUser = ModeServices::Settings();
    numberOfChild = bombAsset ? int(bombAsset->bombList.size()) : 0;
    scrollRate = numberOfChild > 0 ? 1.0f / float(numberOfChild) : 0;
    if (!bombAsset) engine::Log::Error("ScreenBombCollection: no bomb catalogue");
    if (wired_) return;
    wired_ = true;
    if (engine::Button* b = btnBack.Get()) b->onClick.AddListener([this] {
        if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
        ModeServices::ShowAdUnit(*this, [] {
            if (!UIManager::HasInstance()) return;
            UIManager::Instance()->HideScreen(kTypeName);
            UIManager::Instance()->ShowScreen("ScreenSelectMode");
        }, "back_bomb_collect");
    });
}

void ScreenBombCollection::OnShow() {
    ScreenBase::OnShow();
    SpawnList();
}

void ScreenBombCollection::SpawnList() {
    if (!bombAsset) return;
    DataBombUser* user = dataBombUser.Get();
    auto unlocked = [user](const BombData& d) { return user && user->IsUnlockMode(d.id); };
    const int count = std::min(numberOfChild, int(bombAsset->bombList.size()));
    if (!bombList.empty()) {
        for (int i = 0; i < count && size_t(i) < bombList.size(); ++i)
            if (ChoseBombs* cell = bombList[size_t(i)].Get()) {
                const BombData& entry = bombAsset->bombList[size_t(i)];
                cell->InitData(entry, unlocked(entry));
                cell->shiny();
            }
        return;
    }
    if (!bombPrefabs || !PoolManager::HasInstance()) {
        engine::Log::Error("ScreenBombCollection: no cell template or pool to list the bombs with");
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::Handle<engine::Transform> t = PoolManager::Instance()->SpawnObject(bombPrefabs);
        ChoseBombs* cell = t ? t->GetSceneObject().GetComponent<ChoseBombs>() : nullptr;
        if (!cell) {
            engine::Log::Error("ScreenBombCollection: the cell template carries no ChoseBombs");
            continue;
        }
        GameobjectExtension::SetParent(*t, tfContent.Get());
        t->SetLocalScale({1, 1, 1});
        const BombData& entry = bombAsset->bombList[size_t(i)];
        cell->InitData(entry, unlocked(entry)).SetActive(true);
        cell->shiny();
        bombList.emplace_back(cell);
    }
}

}  // namespace propbox
