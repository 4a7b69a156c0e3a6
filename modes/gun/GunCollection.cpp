#include "modes/gun/GunCollection.h"

#include "modes/gun/DataGunUser.h"
#include "modes/gun/GunArt.h"
#include "modes/gun/GunAsset.h"
#include "modes/gun/ScreenInGameGun.h"
#include "services/ModeServices.h"
#include "ui/PropIcons.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

namespace propbox {

void FillGunCollection(std::vector<CollectionCell>& out) {
    GunAsset* guns = ModeServices::Asset<GunAsset>();
    DataGunUser* user = ModeServices::Data<DataGunUser>();
    if (!guns) return;
    const engine::Sprite background =
        UiKit::CardSprite("card_gun", engine::Color::Hex("#2C3340"), engine::Color::Hex("#1A1E27"));
    for (const GunData& gun : guns->dataList) {
        CollectionCell c;
        c.background = background;
        // The list's Anaconda pictures are mirrored for the gun list's cell, which turns them
        // back; these cells show pictures as they are.
        c.icon = GunArt::FacingRight(gun.sprite);
        c.id = gun.id;
        c.locked = user && !user->isUnLockGun(gun);
        c.name = gun.gunName;
        c.iconRotation = 0;   // the gun pictures are drawn lying flat, muzzle to the right
        const int id = gun.id;
        // Both actions find the entry by its id, so a catalogue whose order differs from its ids
        // opens and unlocks the same gun.
        c.unlock = [id] {
            GunAsset* a = ModeServices::Asset<GunAsset>();
            DataGunUser* u = ModeServices::Data<DataGunUser>();
            if (const GunData* g = a ? a->GetDataByID(id) : nullptr; g && u) u->UnLockGun(*g);
        };
        c.open = [id] {
            GunAsset* a = ModeServices::Asset<GunAsset>();
            const GunData* g = a ? a->GetDataByID(id) : nullptr;
            UIManager* ui = ModeServices::Pages();
            if (!g || !ui) return;
            if (auto* screen = ui->ShowScreen<ScreenInGameGun>()) screen->SetData(*g);
        };
        out.push_back(std::move(c));
    }
}

ModeCollection GunCollection() {
    return {"gun", "collection_title_gun", "collection_kind_gun", "collection_switch_gun", [](int size) { return PropIconSprite(PropIcon::Gun, size); },
            0, FillGunCollection};
}

}  // namespace propbox
