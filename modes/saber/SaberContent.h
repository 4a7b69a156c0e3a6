// SaberContent.h — the light saber's part of the main scene, and its authored catalogues, read
// once per process after the saber templates are registered: the sabers and the backdrops.
#pragma once

#include "core/ModeModule.h"
#include "modes/saber/SaberAssets.h"
#include "modes/saber/SaberBGAsset.h"

namespace propbox {

SaberAssets& SaberCatalogue();
SaberBGAsset& SaberBackdrops();
// Its record and catalogues, the saber holder and the backdrop behind it, the catalogue
// screens, the saber screen and its popups.
void BuildSaberContent(MainSceneContext& ctx);

}  // namespace propbox
