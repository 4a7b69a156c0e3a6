#include "modes/minesweeper/SettingPopup.h"

#include "audio/AudioManager.h"
#include "data/DataBombUser.h"
#include "modes/minesweeper/MineServices.h"
#include "modes/minesweeper/SettingToggle.h"

namespace propbox {

namespace {
void ApplySound(bool on) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->SetSound(on);
}
}  // namespace

void SettingPopup::Awake() {
    if (const DataBombUser* settings = MineServices::Settings()) {
        isVoiceOn = settings->HasSound();
        isVibrateSetting = settings->HasVibration();
    }
    if (voiceSetting) voiceSetting->ChangeImage(isVoiceOn);
    if (vibrateSetting) vibrateSetting->ChangeImage(isVibrateSetting);
    ApplySound(isVoiceOn);
}

void SettingPopup::TurnOnVoice() {
    MineServices::PlaySound(clickAudioClip);
    isVoiceOn = !isVoiceOn;
    if (voiceSetting) voiceSetting->ChangeImage(isVoiceOn);
    ApplySound(isVoiceOn);
}

void SettingPopup::TurnOnVibration() {
    MineServices::PlaySound(clickAudioClip);
    isVibrateSetting = !isVibrateSetting;
    if (vibrateSetting) vibrateSetting->ChangeImage(isVibrateSetting);
}

void SettingPopup::SaveSetting() {
    MineServices::PlaySound(clickAudioClip);
    if (DataBombUser* settings = MineServices::Settings()) {
        settings->SetSound(isVoiceOn);
        settings->SetVibration(isVibrateSetting);
    }
}

}  // namespace propbox
