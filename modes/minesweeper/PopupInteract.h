// PopupInteract.h — the buttons of a minesweeper game-over popup: next level and replay, each
// behind its interstitial; afterwards the popup hides itself, its parent and the cracked screen.
#pragma once

#include "engine/core/Engine.h"

namespace propbox {

class PopupInteract : public engine::Component {
public:
    engine::Handle<engine::SceneObject> brokenScene;   // authored

    // Next mode `step` further while the mode index is 4 or less, else the same mode again.
    void NextLevel(int step);
    void Replay();

private:
    void Close();
};

}  // namespace propbox
