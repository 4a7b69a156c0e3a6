/*
 * Binds three toggle buttons to a flip method and a reader on the shared stun gun record, and a
 * fourth button to hiding the popup. The popup keeps no switch state of its own: a press changes
 * the record, then paints that button from what the record says. Each showing repaints all three
 * before the panel scales and fades in.
 */
#include "modes/stungun/PopUpStunGunSettings.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "modes/stungun/DataStunGunUser.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

void PopUpStunGunSettings::OnInit() {
    PopupBase::OnInit();
    if (!dataUser) dataUser = ModeServices::Data<DataStunGunUser>();
    engine::Handle<PopUpStunGunSettings> self(this);
    // Takes one member function that flips and one that reads, so the three switches share one
    // handler. The lambda holds handles, not raw pointers, and a press that finds the popup or its
    // record gone changes nothing.
    auto wire = [self](engine::Button* button, void (DataStunGunUser::*flip)(), bool (DataStunGunUser::*isOn)() const) {
        if (!button) return;
        engine::Handle<engine::Button> b(button);
        button->onClick.AddListener([self, b, flip, isOn] {
            UiKit::Click();
            PopUpStunGunSettings* popup = self.Get();
            DataStunGunUser* user = popup ? popup->dataUser.Get() : nullptr;
            if (!user) return;
            (user->*flip)();
            popup->Tint(b.Get(), (user->*isOn)());
        });
    };
    wire(btnSound.Get(), &DataStunGunUser::SetSoundOn, &DataStunGunUser::IsSoundOn);
    wire(btnHaptic.Get(), &DataStunGunUser::SetHapticOn, &DataStunGunUser::IsHapticOn);
    wire(btnFlash.Get(), &DataStunGunUser::SetFlashOn, &DataStunGunUser::IsFlashOn);
    UiKit::OnClick(btnClose, [] {
        if (UIManager* ui = ModeServices::Pages()) ui->HidePopup(kTypeName);
    });
}

void PopUpStunGunSettings::OnShow() {
    PopupBase::OnShow();
    StretchFull();
    TintAll();
    // Pops in: from nine tenths with a fade, in a fifth of a second.
    if (engine::Transform* p = panel.Get()) {
        // Ends a scale still running from an earlier showing, so two don't pull on the panel at
        // once.
        engine::Tweens::Kill(*p);
        p->SetLocalScale({0.9f, 0.9f, 1});
        engine::Tweens::Scale(*p, 1.0f, 0.2f);
    }
    if (engine::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 0;
        engine::Tweens::Fade(*g, 1, 0.2f);
    }
}

// A tile shows its state by colour and by which of its two icons is active; any of these it lacks
// is skipped.
void PopUpStunGunSettings::Tint(engine::Button* button, bool on) const {
    if (!button) return;
    engine::SceneObject& tile = button->GetSceneObject();
    if (auto* image = tile.GetComponent<engine::Image>()) image->color = on ? onColor : offColor;
    if (engine::SceneObject* icon = tile.FindChild("Icon")) icon->SetActive(on);
    if (engine::SceneObject* icon = tile.FindChild("IconOff")) icon->SetActive(!on);
}

void PopUpStunGunSettings::TintAll() const {
    const DataStunGunUser* user = dataUser.Get();
    if (!user) return;
    Tint(btnSound.Get(), user->IsSoundOn());
    Tint(btnHaptic.Get(), user->IsHapticOn());
    Tint(btnFlash.Get(), user->IsFlashOn());
}

}  // namespace propbox
