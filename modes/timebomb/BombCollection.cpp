/*
 * Turns the bomb catalogue into cells for the collection screen. The lock state is read once,
 * while the list is filled, but a cell's callbacks look up the services and the bomb again by id
 * at the moment they run. Without a catalogue nothing is appended.
 */
#include "modes/timebomb/BombCollection.h"

#include "modes/timebomb/BombsAsset.h"
#include "data/DataBombUser.h"
#include "modes/timebomb/ScreenBombDetail.h"
#include "services/ModeServices.h"
#include "ui/PropIcons.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

namespace propbox {

void FillBombCollection(std::vector<CollectionCell>& out) {
    BombsAsset* bombs = ModeServices::Asset<BombsAsset>();
    DataBombUser* settings = ModeServices::Settings();
    if (!bombs) return;
    const engine::Sprite even = UiKit::CardSprite("card_bomb", engine::Color::Hex("#2C3340"), engine::Color::Hex("#1A1E27"));
    const engine::Sprite odd = UiKit::CardSprite("card_bomb_ads", engine::Color::Hex("#3A2E2A"), engine::Color::Hex("#1F1A19"));
    for (const BombData& bomb : bombs->bombList) {
        CollectionCell c;
        c.background = bomb.id % 2 != 0 ? odd : even;
        c.icon = bomb.bombImg;
        c.id = bomb.id;
        // Missing settings count as locked, so the cells still appear.
        c.locked = !(settings && settings->IsUnlockMode(bomb.id));
        c.name = BombDisplayName(bomb);
        // The callbacks outlive this loop, so they copy the id and keep no reference into
        // bombList.
        const int id = bomb.id;
        c.unlock = [id] {
            if (DataBombUser* s = ModeServices::Settings()) s->UnlockMode(id);
        };
        c.open = [id] {
            BombsAsset* a = ModeServices::Asset<BombsAsset>();
            const BombData* b = a ? a->GetBombDataById(id) : nullptr;
            UIManager* pages = ModeServices::Pages();
            if (!b || !pages) return;
            UIManager& ui = *pages;
            // The detail screen receives its bomb before it is shown; an id no longer in the
            // catalogue returns above and opens nothing.
            if (auto* detail = ui.GetScreen<ScreenBombDetail>()) detail->InstatiateBomb(*b);
            ui.ShowScreen("ScreenBombDetail");
        };
        out.push_back(std::move(c));
    }
}

ModeCollection BombCollection() {
    return {"bomb", "collection_title_bomb", "collection_kind_bomb", "collection_switch_bomb", [](int size) { return PropIconSprite(PropIcon::Bomb, size); },
            1, FillBombCollection};
}

}  // namespace propbox
