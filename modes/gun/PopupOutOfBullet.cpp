/*
 * Offers a reload when the magazine is empty: closing the popup runs an ad step, and its callback
 * refills the gun through Player::TouchDrag and hides the popup. Showing it ends the press on both
 * gun screens, and hiding it gives touches back to the one on display. closing_ spans the whole
 * close, from the click to the end of the bounce.
 */
#include "modes/gun/PopupOutOfBullet.h"

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "modes/gun/Player.h"
#include "modes/gun/ScreenInGame.h"
#include "modes/gun/ScreenInGameGun.h"
#include "services/ModeServices.h"
#include "ui/Bounce.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
// Null when there is no UI manager, no such screen or one of another type, so callers test the
// result.
template <class T> T* Screen() {
    UIManager* ui = ModeServices::Pages();
    if (!ui) return nullptr;
    return dynamic_cast<T*>(ui->FindScreen(T::kTypeName));
}
}  // namespace

void PopupOutOfBullet::SetIsShowADSIcon(bool on) {
    isShowADSIcon = on;
    if (imgADS) imgADS->GetSceneObject().SetActive(on);
}

void PopupOutOfBullet::OnInit() {
    PopupBase::OnInit();
    if (btnClose) btnClose->onClick.AddListener([this] { OnBtnCloseClick(); });
}

void PopupOutOfBullet::OnShow() {
    PopupBase::OnShow();
    // Cleared on each show too, so a close that never reached its end does not leave the button
    // dead.
    closing_ = false;
    if (auto* s = Screen<ScreenInGameGun>()) s->isPress = false;
    if (auto* s = Screen<ScreenInGame>()) s->OnPressUp();
    ModeServices::ShowMRECs();
    if (engine::RectTransform* panel = tfContent.Get()) BounceIn(*panel);
    StretchFull();
}

void PopupOutOfBullet::OnBtnCloseClick() {
    if (closing_) return;
    closing_ = true;
    ModeServices::PlaySound(AudioType::CLICK);
    ModeServices::HideMRECs();
    // The popup may be gone when the ad step ends, so the callback checks a handle.
    engine::Handle<PopupOutOfBullet> self(this);
    ModeServices::ShowAdUnit(*this, [self] {
        PopupOutOfBullet* popup = self.Get();
        if (!popup) return;
        ModeServices::SetDone();
        // Runs after the bounce, or directly when there is no panel to animate. The popup is
        // looked up again after HidePopup, since it may no longer exist by then.
        auto finish = [self] {
            if (GameManager* game = ModeServices::Game())
                if (Player* p = game->player.Get()) p->TouchDrag();
            if (UIManager* ui = ModeServices::Pages()) ui->HidePopup(kTypeName);
            if (PopupOutOfBullet* q = self.Get()) q->closing_ = false;
        };
        engine::RectTransform* panel = popup->tfContent.Get();
        if (!panel) {
            finish();
            return;
        }
        BounceOut(*panel, finish);
    }, "reload_gun");
}

void PopupOutOfBullet::OnHide() {
    PopupBase::OnHide();
    // Only a shown gun screen takes touches: a hidden one must let them through.
    if (auto* s = Screen<ScreenInGameGun>(); s && s->isShowing) s->SetTakesTouches(true);
    if (auto* s = Screen<ScreenInGame>(); s && s->isShowing) s->SetTakesTouches(true);
}

}  // namespace propbox
