// StunGunCollection.h — the stun guns as the app's collection screen lists them.
#pragma once

#include <vector>

#include "core/ModeModule.h"

namespace propbox {

// One cell a stun gun of the catalogue, in catalogue order. Opening arms that gun at full charge
// and shows its screen; unlocking records its kind.
void FillStunGunCollection(std::vector<CollectionCell>& out);
ModeCollection StunGunCollection();

}  // namespace propbox
