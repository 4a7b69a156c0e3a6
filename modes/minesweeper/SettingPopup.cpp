/*
 * Holds the sound and vibration choices between the settings record and the two switches. Awake
 * loads them into flags, a press flips a flag and its picture, and SaveSetting writes both flags
 * back.
 */
#include "modes/minesweeper/SettingPopup.h"

#include "audio/AudioManager.h"
#include "data/DataBombUser.h"
#include "modes/minesweeper/SettingToggle.h"
#include "services/ModeServices.h"

namespace propbox {

namespace {
void ApplySound(bool on) {
    if (AudioManager* audio = ModeServices::Audio()) audio->SetSound(on);
}
}  // namespace

void SettingPopup::Awake() {
    // Without a record both flags keep their initial value, on.
    if (const DataBombUser* settings = ModeServices::Settings()) {
        isVoiceOn = settings->HasSound();
        isVibrateSetting = settings->HasVibration();
    }
    if (voiceSetting) voiceSetting->ChangeImage(isVoiceOn);
    if (vibrateSetting) vibrateSetting->ChangeImage(isVibrateSetting);
    ApplySound(isVoiceOn);
}

// The change is heard at once but not stored. The flags are loaded only in Awake, so an unsaved
// choice stays in them while the component lives.
void SettingPopup::TurnOnVoice() {
    ModeServices::PlaySound(clickAudioClip);
    isVoiceOn = !isVoiceOn;
    if (voiceSetting) voiceSetting->ChangeImage(isVoiceOn);
    ApplySound(isVoiceOn);
}

void SettingPopup::TurnOnVibration() {
    ModeServices::PlaySound(clickAudioClip);
    isVibrateSetting = !isVibrateSetting;
    if (vibrateSetting) vibrateSetting->ChangeImage(isVibrateSetting);
}

void SettingPopup::SaveSetting() {
    ModeServices::PlaySound(clickAudioClip);
    if (DataBombUser* settings = ModeServices::Settings()) {
        settings->SetSound(isVoiceOn);
        settings->SetVibration(isVibrateSetting);
    }
}

}  // namespace propbox
