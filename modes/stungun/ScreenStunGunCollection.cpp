/*
 * Lays the gun catalogue out as a grid of pooled cells, marks each locked or unlocked from the
 * user record, and opens the chosen gun on the simulation screen. Every showing goes through
 * SpawnList, which builds the cells while its list is empty and otherwise refreshes the ones it
 * has. A choice sets up the shared player first, then swaps screens, and writes the unlock last.
 */
#include "modes/stungun/ScreenStunGunCollection.h"

#include <algorithm>
#include <cmath>

#include "audio/PoolManager.h"
#include "core/GameManager.h"
#include "engine/core/Assert.h"
#include "modes/stungun/DataStunGunUser.h"
#include "modes/stungun/PlayerStunGun.h"
#include "modes/stungun/StunGunAsset.h"
#include "modes/stungun/StunGunItem.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

void ScreenStunGunCollection::OnInit() {
    ScreenBase::OnInit();
    if (!datauser) datauser = ModeServices::Data<DataStunGunUser>();
    if (!stunGunAsset) stunGunAsset = ModeServices::Asset<StunGunAsset>();
    // Looked up only when no player is assigned yet; the same holds for the record and the
    // catalogue above.
    if (GameManager* game = ModeServices::Game(); !playerStunGun && game) playerStunGun = game->playerStunGun;
    if (!stunGunAsset) engine::Log::Error("ScreenStunGunCollection: no stun gun catalogue");
    UiKit::OnClick(btnBack, [this] { ModeServices::BackToMenu(*this, "back_stun"); });
}

void ScreenStunGunCollection::OnShow() {
    ScreenBase::OnShow();
    SpawnList();
}

// Offsets run from the parent's top centre to the cell's top left corner. With 2 columns of 480 by
// 560 cells 24 apart, the grid is 984 wide, so index 3 (column 1, row 1) lands at x = -492 + 504 =
// 12 and y = -584.
void ScreenStunGunCollection::Place(engine::Transform& cell, size_t index) const {
    engine::RectTransform* rt = cell.GetSceneObject().GetRectTransform();
    if (!rt) return;
    // A column count of zero or less counts as one, which keeps the division and remainder below
    // valid.
    const int cols = columns > 0 ? columns : 1;
    const float width = float(cols) * cellSize.x + float(cols - 1) * spacing.x;
    const size_t col = index % size_t(cols), row = index / size_t(cols);
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta(cellSize);
    rt->SetAnchoredPosition({-width * 0.5f + float(col) * (cellSize.x + spacing.x), -float(row) * (cellSize.y + spacing.y)});
}

void ScreenStunGunCollection::SpawnList() {
    if (!stunGunAsset) return;
    DataStunGunUser* user = datauser.Get();
    // Without a user record every gun shows as locked.
    auto unlocked = [user](const StunGunConfig& c) { return user && user->IsUnlockStunGun(c.stunGunType); };
    if (!stunGunItemsList.empty()) {
        // Cells and catalogue entries are matched by index, so the catalogue must keep the order
        // the cells were made in. The loop stops at the shorter of the two.
        for (size_t i = 0; i < stunGunItemsList.size() && i < stunGunAsset->dataList.size(); ++i)
            if (StunGunItem* item = stunGunItemsList[i].Get()) {
                item->Init(stunGunAsset->dataList[i], unlocked(stunGunAsset->dataList[i]));
                item->shiny();
            }
        return;
    }
    PROPBOX_ASSERT(stunGunItemPrefabs && ModeServices::Pools(),
                   "the stun gun collection has its cell template and a pool");
    if (!stunGunItemPrefabs || !ModeServices::Pools()) return;
    for (const StunGunConfig& entry : stunGunAsset->dataList) {
        engine::Handle<engine::Transform> t = ModeServices::Pools()->SpawnObject(stunGunItemPrefabs);
        StunGunItem* item = t ? t->GetSceneObject().GetComponent<StunGunItem>() : nullptr;
        PROPBOX_ASSERT(item, "the stun gun collection's cell template carries a StunGunItem");
        if (!item) continue;
        t->SetParent(content.Get(), false);
        t->SetLocalScale({1, 1, 1});
        // The list's size before the cell is added serves as its grid index.
        Place(*t, stunGunItemsList.size());
        item->Init(entry, unlocked(entry));
        t->GetSceneObject().SetActive(true);
        item->shiny();
        stunGunItemsList.emplace_back(item);
    }
    // The content grows to hold every row, and ends above the banner.
    if (engine::Transform* parent = content.Get())
        if (engine::RectTransform* crt = parent->GetSceneObject().GetRectTransform()) {
            const int cols = columns > 0 ? columns : 1;
            // A part-filled row counts as whole: 5 cells in 2 columns make 3 rows, 3 * 560 + 2 *
            // 24 = 1728 high plus the padding. With no cells the max keeps the spacing term from
            // going negative.
            const float rows = std::ceil(float(stunGunItemsList.size()) / float(cols));
            crt->SetSizeDelta({crt->SizeDelta().x, rows * cellSize.y + std::max(0.0f, rows - 1) * spacing.y + bottomPadding});
        }
}

void ScreenStunGunCollection::UnlockHandle(const StunGunConfig& config) {
    if (PlayerStunGun* p = playerStunGun.Get()) {
        // The type has to be set before the simulation screen shows, since that screen's OnShow
        // reads CurrentType for the name in its top bar.
        p->SetType(config.stunGunType);
        p->StartLevel();
    }
    if (UIManager* ui = ModeServices::Pages()) {
        ui->HideScreen(kTypeName);
        ui->ShowScreen("ScreenStunGunSimulation");
    }
    if (DataStunGunUser* user = datauser.Get()) user->UnlockStunGun(config.stunGunType);
}

}  // namespace propbox
