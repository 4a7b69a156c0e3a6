/*
 * Hands a board index to the game manager, or a scene name to the engine. The index is stored
 * before OnGameLoad is posted, because the manager's handler reads currentLevel.
 */
#include "modes/minesweeper/LoadLevel.h"

#include "engine/core/CheckedNumber.h"
#include "modes/minesweeper/MineGameManager.h"
#include "services/ModeServices.h"

namespace propbox {

void LoadLevel::LoadGrid(int index) {
    if (MineGameManager* gm = MineGameManager::Instance()) {
        gm->currentLevel = index;
        gm->gameOver = false;
    }
    ModeServices::Post(EventID::OnGameLoad);
}

void LoadLevel::LoadModeByName(const std::string& sceneName) {
    engine::Engine& e = GetSceneObject().GetEngine();
    if (!e.HasScene(sceneName)) {
        engine::Log::Error("Scene {0} is not registered", sceneName);
        return;
    }
    // Unregistered names have returned above, so only real loads count.
    if (sceneName == "MainMenu") ModeServices::SetPref("show_rate", engine::SaturatingAdd(ModeServices::GetPref("show_rate"), 1));
    e.LoadScene(sceneName);
}

}  // namespace propbox
