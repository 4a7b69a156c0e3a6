/*
 * Ties the four switches of a settings popup to the records they change, and fills them again from
 * those records at each show. OnInit must run first, since it finds the app-wide record that
 * OnShow reads through `dataUser`; the saber record is looked up afresh at each use.
 */
#include "modes/saber/PopUpSaberSettings.h"

#include "audio/AudioManager.h"
#include "modes/saber/DataSaberUser.h"
#include "services/ModeServices.h"

namespace propbox {

void PopUpSaberSettings::OnInit() {
    PopupBase::OnInit();
    dataUser = ModeServices::Settings();
    // A missing record is only logged: the listeners are still added, and the ones that need the
    // record check the handle when they fire.
    if (!dataUser) engine::Log::Error("Missing GameData: DataBombUser");
    if (btnClose) btnClose->onClick.AddListener([this] { OnHide(); });
    if (toggleFlash) toggleFlash->onValueChanged.AddListener([this](bool on) {
        if (DataBombUser* d = dataUser.Get()) d->SetFlash(on);
    });
    if (toggleSound) toggleSound->onValueChanged.AddListener([this](bool on) {
        if (AudioManager* audio = ModeServices::Audio()) audio->SetSound(on);   // clicks follow the switch too
        if (DataBombUser* d = dataUser.Get()) d->SetSound(on);
    });
    if (toggleHaptic) toggleHaptic->onValueChanged.AddListener([this](bool on) {
        if (DataBombUser* d = dataUser.Get()) d->SetVibration(on);
    });
    if (toggleShake) toggleShake->onValueChanged.AddListener([](bool on) {
        if (auto* user = ModeServices::Data<DataSaberUser>()) user->SetShake(on);
    });
}

void PopUpSaberSettings::OnShow() {
    PopupBase::OnShow();
    GetTransform().SetAsLastSibling();
    if (DataBombUser* d = dataUser.Get()) {
        if (toggleFlash) toggleFlash->SetIsOn(d->HasFlashOn());
        if (toggleHaptic) toggleHaptic->SetIsOn(d->HasVibration());
        if (toggleSound) toggleSound->SetIsOn(d->HasSound());
    }
    if (auto* user = ModeServices::Data<DataSaberUser>(); user && toggleShake) toggleShake->SetIsOn(user->IsShakeOn());
    StretchFull();
}

}  // namespace propbox
