/*
 * Fills one catalogue cell and turns its taps into an opened gun. Init stores the entry in config,
 * and the button callbacks set up in Start read it when they run, not when they are wired. Both
 * routes end in OnItemClick, which passes the type to the player, starts the level and then shows
 * the simulation screen; the ad route records the unlock first.
 */
#include "modes/stungun/StunGunItem.h"

#include "core/GameManager.h"
#include "modes/stungun/DataStunGunUser.h"
#include "modes/stungun/PlayerStunGun.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
void HideCollection() {
    if (UIManager* ui = ModeServices::Pages()) ui->HideScreen("ScreenStunGunCollection");
}
}  // namespace

void StunGunItem::Init(const StunGunConfig& entry, bool isUnlock) {
    config = entry;
    if (btnAds) btnAds->GetSceneObject().SetActive(!isUnlock);
    if (engine::Image* icon = stunGunIcon.Get()) {
        icon->color = isUnlock ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
        icon->sprite = config.imgStunGun;
    }
    if (engine::Text* name = txtName.Get()) name->text = config.stunGunName;
}

void StunGunItem::Start() {
    engine::Handle<StunGunItem> self(this);
    UiKit::OnClick(btnOnclick, [self] {
        HideCollection();
        ModeServices::LoadBannerAds();
        if (StunGunItem* item = self.Get()) item->OnItemClick();
    });
    UiKit::OnClick(btnAds, [this, self] {
        // The reward may arrive after this cell is gone, so the inner callback looks it up again
        // through the handle and, finding none, neither unlocks nor opens.
        ModeServices::ShowRewardVideo(*this, [self] {
            StunGunItem* item = self.Get();
            if (!item) return;
            ModeServices::LoadBannerAds();
            if (auto* user = ModeServices::Data<DataStunGunUser>()) user->UnlockStunGun(item->config.stunGunType);
            HideCollection();
            item->OnItemClick();
        }, "");
    });
}

void StunGunItem::OnItemClick() {
    if (GameManager* game = ModeServices::Game())
        if (PlayerStunGun* p = game->playerStunGun.Get()) {
            p->SetType(config.stunGunType);
            p->StartLevel();
        }
    HideCollection();
    if (UIManager* ui = ModeServices::Pages()) ui->ShowScreen("ScreenStunGunSimulation");
}

void StunGunItem::shiny() {
    if (engine::ShineEffect* s = shineEffect.Get()) s->Play();
}

}  // namespace propbox
