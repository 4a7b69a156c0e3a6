#include "modes/gun/PopupOutOfBullet.h"

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "engine/world/WorldTweens.h"
#include "modes/gun/Player.h"
#include "modes/gun/ScreenInGame.h"
#include "modes/gun/ScreenInGameGun.h"
#include "services/ModeServices.h"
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
    if (engine::RectTransform* panel = tfContent.Get()) {
        engine::Tweens::Kill(*panel);
        panel->SetLocalScale({0, 1, 1});
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Scale(*panel, 1.25f, 0.25f))
            .Append(engine::Tweens::Scale(*panel, 0.75f, 0.25f))
            .Append(engine::Tweens::Scale(*panel, 1.0f, 0.25f))
            .SetTarget(*panel);
    }
    StretchFull();
}

void PopupOutOfBullet::OnBtnCloseClick() {
    if (closing_) return;
    closing_ = true;
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
    ModeServices::HideMRECs();
    engine::Handle<PopupOutOfBullet> self(this);
    ModeServices::ShowAdUnit([self] {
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
        engine::Tweens::Kill(*panel);
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Scale(*panel, 0.75f, 0.25f))
            .Append(engine::Tweens::Scale(*panel, 1.25f, 0.25f))
            .Append(engine::Tweens::Scale(*panel, engine::Vector3{0, 1, 1}, 0.15f))
            .AppendCallback(finish)
            .SetTarget(*panel);
    }, "reload_gun");
}

void PopupOutOfBullet::OnHide() {
    PopupBase::OnHide();
    // Only a shown gun screen takes touches: a hidden one must let them through.
    if (auto* s = Screen<ScreenInGameGun>(); s && s->isShowing) s->SetTakesTouches(true);
    if (auto* s = Screen<ScreenInGame>(); s && s->isShowing) s->SetTakesTouches(true);
}

}  // namespace propbox
