// Bounce.h — the popups' bounce: in, the panel grows from a flat line past its size, back under
// it and settles (1.25, 0.75, 1; a quarter second each); out, it swings the other way and
// folds flat (0.75, 1.25, then 0 wide in 0.15 s) before `done` runs.
#pragma once

#include <functional>

#include "engine/core/Transform.h"

namespace propbox {

void BounceIn(engine::Transform& panel);
void BounceOut(engine::Transform& panel, std::function<void()> done);

}  // namespace propbox
