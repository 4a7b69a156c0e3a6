#include "modes/gun/GunItem.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "modes/gun/DataGunUser.h"
#include "modes/gun/GunAsset.h"
#include "modes/gun/ScreenInGameGun.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
void Click() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
}
}  // namespace

void GunItem::Awake() {
    if (engine::Image* picture = imgGun.Get()) {
        picturePosition_ = picture->GetTransform().LocalPosition();
        pictureScale_ = picture->GetTransform().LocalScale();
    }
}

void GunItem::Start() {
    if (btnOnclick) btnOnclick->onClick.AddListener([this] {
        Click();
        OpenWeapon();
        ModeServices::LoadBannerAds();
    });
    if (btnAds) btnAds->onClick.AddListener([this] {
        Click();
        engine::Handle<GunItem> self(this);
        ModeServices::ShowRewardVideo([self] {
            GunItem* item = self.Get();
            if (!item) return;
            ModeServices::LoadBannerAds();
            if (DataManager::HasInstance())
                if (auto* user = DataManager::Instance()->GetData<DataGunUser>()) user->UnLockGun(item->data);
            item->OpenWeapon();
        }, "");
    });
}

void GunItem::SetData(const GunData& gunData, bool isUnlock) {
    data = gunData;
    engine::Image* picture = imgGun.Get();
    if (picture) {
        picture->GetTransform().SetLocalPosition(picturePosition_);
        picture->GetTransform().SetLocalScale(pictureScale_);
    }
    if (data.gunType == GunType::COLT_ANACONDA) ReConfigAnaconda();
    if (picture) {
        picture->sprite = data.sprite;
        picture->color = isUnlock ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
    }
    if (btnAds) btnAds->GetSceneObject().SetActive(!isUnlock);
    if (tmpName) tmpName->text = data.gunName;
    // The frame shows the rarity, so that Epic and Legend guns stand out in the list.
    if (engine::Image* board = imgBoard.Get(); board && DataManager::HasInstance())
        if (auto* guns = DataManager::Instance()->GetAsset<GunAsset>()) board->sprite = guns->GetBoard(data.rarity);
    if (shineEffect) shineEffect->Play();
}

void GunItem::ReConfigAnaconda() {
    engine::Image* picture = imgGun.Get();
    if (!picture) return;
    // Mirrored and shifted (83, -25) from where the other pictures sit, the middle of the
    // picture's frame, and kept inside that frame.
    engine::Transform& t = picture->GetTransform();
    t.SetLocalScale({-0.8f, 0.8f, 0.8f});
    engine::Vector3 at = picturePosition_ + engine::Vector3{83, -25, 0};
    if (const auto* frame = t.Parent() ? t.Parent()->GetSceneObject().GetRectTransform() : nullptr)
        if (const auto* rt = picture->GetSceneObject().GetRectTransform()) {
            const engine::Vector2 room = (frame->SizeDelta() - rt->SizeDelta() * 0.8f) * 0.5f;
            at.x = std::clamp(at.x, picturePosition_.x - room.x, picturePosition_.x + room.x);
            at.y = std::clamp(at.y, picturePosition_.y - room.y, picturePosition_.y + room.y);
        }
    t.SetLocalPosition(at);
}

void GunItem::OpenWeapon() {
    if (!UIManager::HasInstance()) return;
    UIManager* ui = UIManager::Instance();
    ui->HideScreen("ScreenGunCollection");
    if (auto* screen = ui->ShowScreen<ScreenInGameGun>()) screen->SetData(data);
}

}  // namespace propbox
