/*
 * Turns the stun gun catalogue into cells for the shared collection screen. Each cell carries a
 * picture, a name, a lock state and two callbacks, which look up the catalogue and record again
 * when they run instead of keeping pointers from the fill.
 */
#include "modes/stungun/StunGunCollection.h"

#include "core/GameManager.h"
#include "modes/stungun/DataStunGunUser.h"
#include "modes/stungun/PlayerStunGun.h"
#include "modes/stungun/StunGunAsset.h"
#include "services/ModeServices.h"
#include "ui/PropIcons.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

namespace propbox {

void FillStunGunCollection(std::vector<CollectionCell>& out) {
    StunGunAsset* guns = ModeServices::Asset<StunGunAsset>();
    DataStunGunUser* user = ModeServices::Data<DataStunGunUser>();
    if (!guns) return;
    const engine::Sprite background =
        UiKit::CardSprite("card_stungun", engine::Color::Hex("#2B3146"), engine::Color::Hex("#181B28"));
    for (const StunGunConfig& gun : guns->dataList) {
        CollectionCell c;
        c.background = background;
        c.icon = gun.imgStunGun;
        c.id = gun.id;
        // Without a record no cell shows as locked, and its unlock callback does nothing.
        c.locked = user && !user->IsUnlockStunGun(gun.stunGunType);
        c.name = gun.stunGunName;
        // Captured by value, so the callbacks do not lean on the loop's reference once the fill is
        // over.
        const int id = gun.id;
        c.unlock = [id] {
            StunGunAsset* a = ModeServices::Asset<StunGunAsset>();
            DataStunGunUser* u = ModeServices::Data<DataStunGunUser>();
            if (const StunGunConfig* g = a ? a->GetConfigById(id) : nullptr; g && u) u->UnlockStunGun(g->stunGunType);
        };
        c.open = [id] {
            StunGunAsset* a = ModeServices::Asset<StunGunAsset>();
            const StunGunConfig* g = a ? a->GetConfigById(id) : nullptr;
            if (!g) return;
            if (GameManager* game = ModeServices::Game())
                if (PlayerStunGun* p = game->playerStunGun.Get()) {
                    // The kind is set before the level starts. The screen is shown last, even when
                    // there was no controller to arm.
                    p->SetType(g->stunGunType);
                    p->StartLevel();
                }
            if (UIManager* ui = ModeServices::Pages()) ui->ShowScreen("ScreenStunGunSimulation");
        };
        out.push_back(std::move(c));
    }
}

ModeCollection StunGunCollection() {
    return {"stungun", "collection_title_stungun", "collection_kind_stungun", "collection_switch_stungun",
            [](int size) { return PropIconSprite(PropIcon::StunGun, size); }, 2, FillStunGunCollection};
}

}  // namespace propbox
