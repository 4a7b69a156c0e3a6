// TimeBombContent.h — the time bomb's part of the main scene: its record, the bomb templates,
// the backdrop, and the layouts of the bomb catalogue and the bomb detail screen.
#pragma once

#include "core/ModeModule.h"

namespace propbox {

void BuildTimeBombContent(MainSceneContext& ctx);

}  // namespace propbox
