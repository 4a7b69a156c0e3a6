// LightShow.h — lights its image while the button above it can be pressed and clears it while
// it cannot (the opposite of InGameButtonOutline).
#pragma once

#include "modes/minesweeper/InGameButtonOutline.h"

namespace propbox {

class LightShow : public InGameButtonOutline {
protected:
    float AlphaFor(bool interactable) const override { return interactable ? 1.0f : 0.0f; }
};

}  // namespace propbox
