/*
 * Copies the manager's hint count into a text each frame, so code that changes the count need not
 * notify it.
 */
#include "modes/minesweeper/UpdateHintCount.h"

#include "modes/minesweeper/MineGameManager.h"

namespace propbox {

void UpdateHintCount::Awake() {
    if (!text) text = GetSceneObject().GetComponent<engine::Text>();
}

void UpdateHintCount::Update() {
    const MineGameManager* gm = MineGameManager::Instance();
    // Without a manager the last text stays.
    if (text && gm) text->text = std::to_string(gm->hint);
}

}  // namespace propbox
