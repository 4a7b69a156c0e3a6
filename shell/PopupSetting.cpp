/*
 * Connects five toggles with the DataBombUser record and, for music and sound, with the audio
 * manager. OnInit finds the record and adds the listeners, OnShow copies the stored values into
 * the toggles, and a changed toggle comes back through its own handler, which writes the record.
 */
#include "shell/PopupSetting.h"

#include "audio/AudioManager.h"
#include "ui/UiKit.h"

namespace propbox {

namespace {
AudioManager* Audio() { return AudioManager::HasInstance() ? AudioManager::Instance() : nullptr; }
}  // namespace

void PopupSetting::OnInit() {
    PopupBase::OnInit();
    if (DataManager::HasInstance()) dataBombUser = DataManager::Instance()->GetData<DataBombUser>();
    // A missing record is reported but does not stop the set-up: the listeners are still added,
    // and the handlers check the handle before they write.
    if (!dataBombUser) engine::Log::Error("Missing GameData: DataBombUser");
    if (toggleMusic) toggleMusic->onValueChanged.AddListener([this](bool v) { OnMusicChanged(v); });
    if (toggleSound) toggleSound->onValueChanged.AddListener([this](bool v) { OnSoundChanged(v); });
    if (toggleHaptic) toggleHaptic->onValueChanged.AddListener([this](bool v) { OnHapticChanged(v); });
    if (toggleEffect) toggleEffect->onValueChanged.AddListener([this](bool v) { OnEffectChanged(v); });
    if (toggleFlash) toggleFlash->onValueChanged.AddListener([this](bool v) { OnFlashChanged(v); });
    if (btnClose) btnClose->onClick.AddListener([this] { OnBtnCloseClick(); });
    // The stored music choice takes effect at initialisation, without waiting for the popup to be
    // shown.
    if (AudioManager* a = Audio(); a && dataBombUser) a->SetMusic(dataBombUser->HasMusic());
}

void PopupSetting::OnShow() {
    PopupBase::OnShow();
    GetTransform().SetAsLastSibling();
    DataBombUser* d = dataBombUser.Get();
    // Without the record there is nothing to copy, and the toggles keep the positions they have.
    if (!d) return;
    if (toggleSound) toggleSound->SetIsOn(d->HasSound());
    if (toggleMusic) toggleMusic->SetIsOn(d->HasMusic());
    if (toggleHaptic) toggleHaptic->SetIsOn(d->HasVibration());
    if (toggleEffect) toggleEffect->SetIsOn(d->HasEffect());
    if (toggleFlash) toggleFlash->SetIsOn(d->HasFlashOn());
}

void PopupSetting::OnMusicChanged(bool on) {
    if (AudioManager* a = Audio()) a->SetMusic(on);
    UiKit::Click();
    if (DataBombUser* d = dataBombUser.Get()) d->SetMusic(on);
}

void PopupSetting::OnSoundChanged(bool on) {
    // The audio manager gets the new value before the click, so the click already falls under the
    // new setting.
    if (AudioManager* a = Audio()) a->SetSound(on);
    UiKit::Click();
    if (DataBombUser* d = dataBombUser.Get()) d->SetSound(on);
}

void PopupSetting::OnHapticChanged(bool on) {
    // Vibration has no counterpart in the audio manager here, so the record is all that changes.
    if (DataBombUser* d = dataBombUser.Get()) d->SetVibration(on);
    UiKit::Click();
}

void PopupSetting::OnEffectChanged(bool on) {
    if (DataBombUser* d = dataBombUser.Get()) d->SetEffect(on);
    UiKit::Click();
}

void PopupSetting::OnFlashChanged(bool on) {
    if (DataBombUser* d = dataBombUser.Get()) d->SetFlash(on);
    UiKit::Click();
}

void PopupSetting::OnBtnCloseClick() {
    UiKit::Click();
    OnHide();
}

}  // namespace propbox
