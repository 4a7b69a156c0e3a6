// BombCollection.h — the time bombs as the app's collection screen lists them.
#pragma once

#include <vector>

#include "core/ModeModule.h"

namespace propbox {

// One cell a bomb of the catalogue, in catalogue order; bombs with an odd id sit on the second
// card colour. Opening places the bomb on the detail screen; unlocking records its id.
void FillBombCollection(std::vector<CollectionCell>& out);
ModeCollection BombCollection();

}  // namespace propbox
