#include "scenes/MainSceneContent.h"

namespace scenes {

void BuildGunContent(MainSceneContext&) {}

}  // namespace scenes
