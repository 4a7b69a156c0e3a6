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
template <class T> T* Screen() {
    if (!UIManager::HasInstance()) return nullptr;
    return dynamic_cast<T*>(UIManager::Instance()->FindScreen(T::kTypeName));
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
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
    ModeServices::HideMRECs();
    engine::Handle<PopupOutOfBullet> self(this);
    ModeServices::ShowAdUnit(*this, [self] {
        PopupOutOfBullet* popup = self.Get();
        if (!popup) return;
        ModeServices::SetDone();
        auto finish = [self] {
            if (GameManager::HasInstance())
                if (Player* p = GameManager::Instance()->player.Get()) p->TouchDrag();
            if (UIManager::HasInstance()) UIManager::Instance()->HidePopup(kTypeName);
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
