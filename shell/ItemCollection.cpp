/*
 * Shows one item of the collection and routes its touches. Init sets the look and the lock,
 * SetActions the callbacks, and Start connects the buttons; a touch then either opens the item or
 * leads to the unlock popup, depending on `isAds`.
 */
#include "shell/ItemCollection.h"

#include "audio/AudioManager.h"
#include "shell/PopUpUnlockAds.h"
#include "ui/UIManager.h"

namespace propbox {

void ItemCollection::Init(const engine::Sprite& bg, const engine::Sprite& iconSprite, int itemId, bool locked,
                          const std::string& name) {
    if (engine::Image* b = backGround.Get()) b->sprite = bg;
    if (engine::Image* i = icon.Get()) {
        i->sprite = iconSprite;
        // Black hides the picture's colours and leaves a silhouette; white shows the sprite
        // unchanged.
        i->color = locked ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
    }
    id = itemId;
    isAds = locked;
    if (engine::Text* t = tmpName.Get()) t->text = name;
    if (engine::Button* badge = btnAds.Get()) badge->GetSceneObject().SetActive(locked);
}

void ItemCollection::SetActions(std::function<void()> unlock, std::function<void()> open) {
    UnLockAction = std::move(unlock);
    OnClickAction = std::move(open);
}

void ItemCollection::Start() {
    // The listeners read the lock and the callbacks at the time of the touch, so Init and
    // SetActions can run again without connecting anew.
    if (engine::Button* b = btnOnClick.Get()) b->onClick.AddListener([this] { OnClickCell(); });
    if (engine::Button* b = btnAds.Get()) b->onClick.AddListener([this] { ShowUnlock(); });
}

void ItemCollection::OnClickCell() {
    // The badge is small: a locked cell offers the unlock wherever it is touched, and never
    // opens its item unpaid.
    if (isAds) {
        ShowUnlock();
        return;
    }
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
    if (OnClickAction) OnClickAction();
}

void ItemCollection::ShowUnlock() {
    // The badge calls this directly, without the test in OnClickCell, so the lock is checked here
    // too.
    if (!isAds || !UIManager::HasInstance()) return;
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
    // The popup receives the cell itself, and only if the manager could show one.
    if (auto* popup = UIManager::Instance()->ShowPopup<PopUpUnlockAds>()) popup->SetUpInformation(*this);
}

}  // namespace propbox
