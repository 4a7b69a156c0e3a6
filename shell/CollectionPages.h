// CollectionPages.h — the pages of the collection screen and of the store: the cell template,
// ScreenCollection with its switch of kinds, the unlock popup and the remove-ads popup.
#pragma once

#include "core/ModeModule.h"

namespace propbox {

void BuildCollectionPages(MainSceneContext& ctx);

}  // namespace propbox
