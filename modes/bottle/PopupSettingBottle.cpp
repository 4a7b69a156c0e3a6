/*
 * Keeps five toggles and the settings record in step in both directions. A toggle moved by the
 * player goes through Changed into the record, and music and sound also reach the audio manager at
 * once. OnShow copies the record back into the toggles, so a value changed elsewhere is right when
 * the popup opens.
 */
#include "modes/bottle/PopupSettingBottle.h"

#include "audio/AudioManager.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"

namespace propbox {

void PopupSettingBottle::OnInit() {
    PopupBase::OnInit();
    if (toggleMusic) toggleMusic->onValueChanged.AddListener([this](bool on) {
        if (AudioManager* a = ModeServices::Audio(); a) a->SetMusic(on);
        Changed(&DataBombUser::SetMusic, on);
    });
    if (toggleSound) toggleSound->onValueChanged.AddListener([this](bool on) {
        if (AudioManager* a = ModeServices::Audio(); a) a->SetSound(on);
        Changed(&DataBombUser::SetSound, on);
    });
    if (toggleHaptic) toggleHaptic->onValueChanged.AddListener([this](bool on) { Changed(&DataBombUser::SetVibration, on); });
    if (toggleEffect) toggleEffect->onValueChanged.AddListener([this](bool on) { Changed(&DataBombUser::SetEffect, on); });
    if (toggleFlash) toggleFlash->onValueChanged.AddListener([this](bool on) { Changed(&DataBombUser::SetFlash, on); });
    if (btnClose) btnClose->onClick.AddListener([this] { OnBtnCloseClick(); });
}

// The setter arrives as a member pointer, so all five switches share one path. Without a settings
// record the value is dropped, but the click still sounds.
void PopupSettingBottle::Changed(void (DataBombUser::*set)(bool), bool on) {
    if (DataBombUser* d = ModeServices::Settings()) (d->*set)(on);
    UiKit::Click();
}

void PopupSettingBottle::OnShow() {
    PopupBase::OnShow();
    GetTransform().SetAsLastSibling();
    DataBombUser* d = ModeServices::Settings();
    if (!d) return;
    // Set without notifying: otherwise the listeners from OnInit would write the same values back
    // and click for each toggle that differs.
    if (toggleMusic) toggleMusic->SetIsOnWithoutNotify(d->HasMusic());
    if (toggleSound) toggleSound->SetIsOnWithoutNotify(d->HasSound());
    if (toggleHaptic) toggleHaptic->SetIsOnWithoutNotify(d->HasVibration());
    if (toggleEffect) toggleEffect->SetIsOnWithoutNotify(d->HasEffect());
    if (toggleFlash) toggleFlash->SetIsOnWithoutNotify(d->HasFlashOn());
}

void PopupSettingBottle::OnBtnCloseClick() {
    UiKit::Click();
    OnHide();
}

}  // namespace propbox
