#include "modes/stungun/StunGunItem.h"

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "modes/stungun/DataStunGunUser.h"
#include "modes/stungun/PlayerStunGun.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
void Click() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
}
void HideCollection() {
    if (UIManager::HasInstance()) UIManager::Instance()->HideScreen("ScreenStunGunCollection");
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
    if (btnOnclick) btnOnclick->onClick.AddListener([self] {
        Click();
        HideCollection();
        ModeServices::LoadBannerAds();
        if (StunGunItem* item = self.Get()) item->OnItemClick();
    });
    if (btnAds) btnAds->onClick.AddListener([this, self] {
        Click();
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
    if (GameManager::HasInstance())
        if (PlayerStunGun* p = GameManager::Instance()->playerStunGun.Get()) {
            p->SetType(config.stunGunType);
            p->StartLevel();
        }
    HideCollection();
    if (UIManager::HasInstance()) UIManager::Instance()->ShowScreen("ScreenStunGunSimulation");
}

void StunGunItem::shiny() {
    if (engine::ShineEffect* s = shineEffect.Get()) s->Play();
}

}  // namespace propbox
