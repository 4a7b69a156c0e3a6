// LoadModeCheck.h — a gate on a button for one of three boards ("mode1" to "mode3"): shows a
// lock while the board is not playable; pressing it loads the board's scene when it is
// playable and registered, and otherwise shows the given notice popup.
#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace propbox {

class LoadModeCheck : public engine::Component {
public:
    int buttonID = 0;                                 // authored: 0, 1 or 2
    engine::Handle<engine::SceneObject> lockIcon;     // authored

    void CheckPlayableMode(engine::SceneObject* notiPopup);
    bool IsPlayable() const;
    std::string SceneName() const { return "mode" + std::to_string(buttonID + 1); }

    void Awake() override;
};

}  // namespace propbox
