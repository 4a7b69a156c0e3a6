/*
 * Asks whether to unlock one gun and carries the answer through. SetItem keeps a handle to the
 * list item and copies its look into the panel. The unlock button plays a rewarded video, whose
 * callback records the unlock, refreshes the item and opens the weapon after the panel has bounced
 * out. Both buttons leave through Close, which closing_ keeps from running twice at once.
 */
#include "modes/gun/PopupUnlockWeapon.h"

#include "modes/gun/DataGunUser.h"
#include "services/ModeServices.h"
#include "ui/Bounce.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

void PopupUnlockWeapon::OnInit() {
    PopupBase::OnInit();
    if (btnUnlock) btnUnlock->onClick.AddListener([this] { OnBtnUnlockClick(); });
    if (btnClose) btnClose->onClick.AddListener([this] { OnBtnCloseClick(); });
}

// A null item is stored too: the old name and picture stay, but the unlock button then does
// nothing.
void PopupUnlockWeapon::SetItem(GunItem* gunItem) {
    item = gunItem;
    if (!gunItem) return;
    if (tmpName) tmpName->text = gunItem->data.gunName;
    if (engine::Image* picture = imgWeapon.Get()) {
        picture->sprite = gunItem->data.sprite;
        picture->color = engine::Color::White();
        // The Anaconda's catalogue picture is drawn facing the other way; its items turn it back.
        const float x = gunItem->data.gunType == GunType::COLT_ANACONDA ? -1.0f : 1.0f;
        // Written for every gun, so a picture mirrored for one is not left mirrored for the next.
        picture->GetTransform().SetLocalScale({x, 1, 1});
    }
}

void PopupUnlockWeapon::OnShow() {
    PopupBase::OnShow();
    StretchFull();
    GetTransform().SetAsLastSibling();
    closing_ = false;
    if (engine::RectTransform* panel = tfContent.Get()) BounceIn(*panel);
}

// While a close is running, another call is dropped together with its `then`. Without a panel to
// animate, the popup hides at once and `then` still runs.
void PopupUnlockWeapon::Close(std::function<void()> then) {
    if (closing_) return;
    closing_ = true;
    // The bounce can outlast the popup, so the callback holds a handle and checks it.
    engine::Handle<PopupUnlockWeapon> self(this);
    auto finish = [self, then] {
        if (UIManager* ui = ModeServices::Pages()) ui->HidePopup(kTypeName);
        if (PopupUnlockWeapon* p = self.Get()) p->closing_ = false;
        if (then) then();
    };
    engine::RectTransform* panel = tfContent.Get();
    if (!panel) {
        finish();
        return;
    }
    BounceOut(*panel, finish);
}

void PopupUnlockWeapon::OnBtnCloseClick() {
    UiKit::Click();
    Close(nullptr);
}

void PopupUnlockWeapon::OnBtnUnlockClick() {
    if (!item || closing_) return;
    UiKit::Click();
    engine::Handle<PopupUnlockWeapon> self(this);
    ModeServices::ShowRewardVideo(*this, [self] {
        PopupUnlockWeapon* popup = self.Get();
        if (!popup) return;
        const engine::Scene* scene = popup->GetSceneObject().GetEngine().ActiveScene();
        engine::Log::Debug(scene && scene->Name() == "MainScene" ? "MainScene" : "Gunbottle");
        // Copied out of the popup, so a later SetItem cannot change which weapon opens after the
        // bounce.
        engine::Handle<GunItem> unlocked = popup->item;
        GunItem* gun = unlocked.Get();
        if (!gun) {
            popup->Close(nullptr);
            return;
        }
        // The reward unlocks the gun for good, as the collection's unlock does, and opens it.
        if (auto* user = ModeServices::Data<DataGunUser>()) user->UnLockGun(gun->data);
        gun->SetData(gun->data, true);
        popup->Close([unlocked] {
            if (GunItem* g = unlocked.Get()) g->OpenWeapon();
        });
    }, kPlacement);
}

}  // namespace propbox
