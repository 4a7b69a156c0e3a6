// SettingPopup.h — the minesweeper's sound and vibration settings. The sound switch applies to
// the audio manager at once; both are stored in the settings record when the popup is saved.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace propbox {

class SettingToggle;

class SettingPopup : public engine::Component {
public:
    engine::Handle<SettingToggle> voiceSetting, vibrateSetting;   // authored
    engine::AudioClipPtr clickAudioClip;                          // authored
    bool isVoiceOn = true;
    bool isVibrateSetting = true;

    void TurnOnVoice();
    void TurnOnVibration();
    void SaveSetting();

    void Awake() override;
};

}  // namespace propbox
