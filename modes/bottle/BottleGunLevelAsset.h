// BottleGunLevelAsset.h — the bottle shooter's level list, read from
// assets/catalogues/bottleLevels.json; the index of an entry is its level number from 0. A level
// with a bad value (an unknown path shape, bottle kind, portrait or decoration, a bottle on a
// path that is not there) is reported with the file, the entry and the key, and skipped.
#pragma once

#include <string>
#include <vector>

#include "data/GameAsset.h"
#include "modes/bottle/LevelConfig.h"
#include "modes/bottle/LevelLayout.h"

namespace propbox {

class BottleGunLevelAsset : public GameAsset {
    PROPBOX_TYPE_NAME(BottleGunLevelAsset)
public:
    std::vector<LevelConfig> dataList;
    std::vector<LevelLayout> layouts;   // what each entry's template builds, in the same order

    static BottleGunLevelAsset Load(const std::string& path);

    // The shapes a path may take ("square", "rhombus", "polygon", "line", "points").
    static bool IsPathShape(const std::string& shape);
};

}  // namespace propbox
