/*
 * Reads the playable record when the button wakes, to set the lock icon, and again at each press.
 * Without a record no mode is playable.
 */
#include "modes/minesweeper/LoadModeCheck.h"

#include "modes/minesweeper/PlayableMode.h"
#include "services/ModeServices.h"

namespace propbox {

bool LoadModeCheck::IsPlayable() const {
    const PlayableMode* record = ModeServices::Data<PlayableMode>();
    return record && record->GetPlayableModeData(buttonID);
}

void LoadModeCheck::Awake() {
    if (lockIcon) lockIcon->SetActive(!IsPlayable());
}

void LoadModeCheck::CheckPlayableMode(engine::SceneObject* notiPopup) {
    engine::Engine& e = GetSceneObject().GetEngine();
    const std::string scene = SceneName();
    if (IsPlayable() && e.HasScene(scene)) {
        e.LoadScene(scene);
        return;
    }
    // Being playable here means the scene is unregistered; the popup still follows.
    if (IsPlayable()) engine::Log::Warning("Scene {0} is not in this build", scene);
    if (notiPopup) notiPopup->SetActive(true);
}

}  // namespace propbox
