// StunGunContent.h — the stun gun's part of the main scene and its catalogue, read once per
// process after the sounds are rendered.
#pragma once

#include "core/ModeModule.h"
#include "modes/stungun/StunGunAsset.h"

namespace propbox {

StunGunAsset& StunGunCatalogue();
// Its record and catalogue, the discharge controller with the place its guns stand, the world
// backdrop, and the catalogue, simulation and settings pages.
void BuildStunGunContent(MainSceneContext& ctx);

}  // namespace propbox
