/*
 * Builds the list of bomb cells from the catalogue and keeps it for later showings. OnInit fetches
 * the catalogue and the user's data, which SpawnList, called from OnShow, needs to fill the cells.
 * An empty bombList is what tells SpawnList to take cells from the pool rather than refresh those
 * it has.
 */
#include "modes/timebomb/ScreenBombCollection.h"

#include <algorithm>

#include "audio/PoolManager.h"
#include "core/FrameWorkUtility.h"
#include "data/DataBombUser.h"
#include "engine/core/Assert.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"

namespace propbox {

void ScreenBombCollection::OnInit() {
    ScreenBase::OnInit();
    bombAsset = ModeServices::Asset<BombsAsset>();
    dataBombUser = ModeServices::Settings();
    numberOfChild = bombAsset ? int(bombAsset->bombList.size()) : 0;
    // With 8 bombs this is 0.125; an empty catalogue gives 0 instead of a division by zero.
    scrollRate = numberOfChild > 0 ? 1.0f / float(numberOfChild) : 0;
    if (!bombAsset) engine::Log::Error("ScreenBombCollection: no bomb catalogue");
    // The data above is fetched again on a repeated OnInit, but a second click handler would run
    // the back action twice.
    if (wired_) return;
    wired_ = true;
    UiKit::OnClick(btnBack, [this] { ModeServices::BackToMenu(*this, "back_bomb_collect", ModeServices::Banner::Keep); });
}

void ScreenBombCollection::OnShow() {
    ScreenBase::OnShow();
    SpawnList();
}

void ScreenBombCollection::SpawnList() {
    if (!bombAsset) return;
    DataBombUser* user = dataBombUser.Get();
    // Without user data every bomb counts as locked.
    auto unlocked = [user](const BombData& d) { return user && user->IsUnlockMode(d.id); };
    // The count dates from OnInit, so the smaller of the two keeps the index inside a list that
    // has shrunk since.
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
    PROPBOX_ASSERT(bombPrefabs && ModeServices::Pools(), "the bomb collection has its cell template and a pool");
    if (!bombPrefabs || !ModeServices::Pools()) return;
    for (int i = 0; i < count; ++i) {
        engine::Handle<engine::Transform> t = ModeServices::Pools()->SpawnObject(bombPrefabs);
        ChoseBombs* cell = t ? t->GetSceneObject().GetComponent<ChoseBombs>() : nullptr;
        PROPBOX_ASSERT(cell, "the bomb cell template carries a ChoseBombs");
        if (!cell) continue;
        GameobjectExtension::SetParent(*t, tfContent.Get());
        // Set after the parenting, so the cell has scale 1 within the content whatever scale it
        // came with.
        t->SetLocalScale({1, 1, 1});
        const BombData& entry = bombAsset->bombList[size_t(i)];
        cell->InitData(entry, unlocked(entry)).SetActive(true);
        cell->shiny();
        bombList.emplace_back(cell);
    }
}

}  // namespace propbox
