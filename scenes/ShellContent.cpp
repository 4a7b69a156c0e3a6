/*
 * Defines the shell's content part with an empty body, which adds nothing to the context.
 */
#include "scenes/MainSceneContent.h"

namespace scenes {

void BuildShellContent(MainSceneContext&) {}

}  // namespace scenes
