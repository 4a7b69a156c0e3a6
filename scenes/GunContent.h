// GunContent.h — the gun simulator's authored catalogues, read once per process after the
// weapon templates are registered: the gun list of the simulator and the bottle shooter's.
#pragma once

#include "modes/gun/GunAsset.h"
#include "modes/gun/GunAssetBottle.h"

namespace scenes {

propbox::GunAsset& GunCatalogue();
propbox::GunAssetBottle& GunBottleCatalogue();

}  // namespace scenes
