// ShellContent.h — the shell's part of the main scene: the language screen, the main menu with
// the registered modes' buttons and the tab bar, the settings and rating popups, and the
// connection overlay.
#pragma once

#include "core/ModeModule.h"

namespace propbox {

void BuildShellContent(MainSceneContext& ctx);

}  // namespace propbox
