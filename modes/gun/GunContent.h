// GunContent.h — the gun simulator's part of the main scene, and its authored catalogues, read
// once per process after the weapon templates are registered: the gun list of the simulator and
// the bottle shooter's.
#pragma once

#include "core/ModeModule.h"
#include "modes/gun/GunAsset.h"
#include "modes/gun/GunAssetBottle.h"

namespace propbox {

GunAsset& GunCatalogue();
GunAssetBottle& GunBottleCatalogue();
// Its records and catalogue, the player and its torch, the pooled shot effects, the weather
// filters, the stage and the gun pages.
void BuildGunContent(MainSceneContext& ctx);

}  // namespace propbox
