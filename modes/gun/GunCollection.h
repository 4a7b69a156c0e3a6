// GunCollection.h — the guns as the app's collection screen lists them.
#pragma once

#include <vector>

#include "core/ModeModule.h"

namespace propbox {

// One cell a gun of the catalogue, in catalogue order: locked as the gun records say; opening
// shows the gun's in-game screen, unlocking records that very entry.
void FillGunCollection(std::vector<CollectionCell>& out);
ModeCollection GunCollection();

}  // namespace propbox
