/*
 * Offers one locked cell for a rewarded video. SetUpInformation copies the cell's picture and
 * texts and remembers the cell by handle; the unlock button plays the video, whose reward reaches
 * GrantUnlock, which runs the cell's two actions. SetUpInformation has to come before the unlock
 * touch, since without a cell GrantUnlock does no more than hide the popup. Close forgets the
 * cell, so a reward that arrives later unlocks nothing.
 */
#include "shell/PopUpUnlockAds.h"

#include "audio/AudioManager.h"
#include "services/ModeServices.h"
#include "shell/ItemCollection.h"
#include "ui/Bounce.h"
#include "ui/UIManager.h"

namespace propbox {

void PopUpUnlockAds::OnInit() {
    PopupBase::OnInit();
    if (btnOnClick) btnOnClick->onClick.AddListener([this] { OnClickUnlock(); });
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
}

void PopUpUnlockAds::OnShow() {
    PopupBase::OnShow();
    StretchFull();
    if (engine::Transform* panel = content.Get()) BounceIn(*panel);
}

void PopUpUnlockAds::SetUpInformation(ItemCollection& item) {
    currentItemCollection = &item;
    id = item.id;
    if (engine::Image* img = stunGunImg.Get()) {
        engine::Image* from = item.icon.Get();
        // An item without an icon clears both picture and rotation, so nothing of the previous
        // item stays visible.
        img->sprite = from ? from->sprite : nullptr;
        img->GetTransform().SetLocalRotation(from ? from->GetTransform().LocalRotation() : engine::Quaternion{});
    }
    if (engine::Text* t = textName.Get()) t->text = item.tmpName ? item.tmpName->text : std::string();
    if (engine::Text* t = titleText.Get()) t->text = item.weaponType;
}

void PopUpUnlockAds::OnClickUnlock() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
    // The reward may come after the popup is destroyed, so the callback checks a handle first.
    engine::Handle<PopUpUnlockAds> self(this);
    ModeServices::ShowRewardVideo(*this, [self] {
        if (PopUpUnlockAds* p = self.Get()) p->GrantUnlock();
    }, kPlacement);
}

void PopUpUnlockAds::GrantUnlock() {
    ItemCollection* item = currentItemCollection.Get();
    // Hidden before the cell is checked, so the popup goes away even when the cell no longer
    // exists.
    if (UIManager::HasInstance()) UIManager::Instance()->HidePopup(kTypeName);
    if (!item) return;
    // Copies: opening the item hides the collection, which may refill this very cell.
    std::function<void()> unlock = item->UnLockAction, open = item->OnClickAction;
    if (unlock) unlock();
    if (open) open();
    currentItemCollection.Reset();
}

void PopUpUnlockAds::Close() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
    currentItemCollection.Reset();
    if (UIManager::HasInstance()) UIManager::Instance()->HidePopup(kTypeName);
}

}  // namespace propbox
