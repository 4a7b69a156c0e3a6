// ShowHint.h — the hint button of the in-game bar: flags a mine while the board and the player
// have hints, offers hints when the player has none (never on the Tutorial board).
#pragma once

#include "engine/ui/Button.h"

namespace propbox {

class ShowHint : public engine::Component {
public:
    void OnHintPressed();
    void Awake() override;
};

}  // namespace propbox
