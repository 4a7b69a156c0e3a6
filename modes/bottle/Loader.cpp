/*
 * Hooks the play button up at start; a click plays the click sound, loads the scene and clears the
 * resume-from-ads flag.
 */
#include "modes/bottle/Loader.h"

#include "audio/AudioManager.h"
#include "services/ModeServices.h"

namespace propbox {

void Loader::Start() {
    if (btnPlay) btnPlay->onClick.AddListener([this] { OnBtnPlayClick(); });
}

void Loader::OnBtnPlayClick() {
    if (AudioManager* audio = ModeServices::Audio()) audio->PlayOnceShot(AudioType::CLICK);
    GetSceneObject().GetEngine().LoadScene(kSceneIndex);
    ModeServices::SetResumeFromAds(false);
}

}  // namespace propbox
