// SaberBGAsset.h — the backdrops of the saber screen in display order, read from
// assets/catalogues/saberBackgrounds.json; an entry with a missing picture or malformed
// fields is reported with the file and its index and left out.
#pragma once

#include <string>
#include <vector>

#include "data/GameAsset.h"
#include "engine/core/Sprite.h"

namespace propbox {

struct SaberBG {
    engine::Sprite BackGround;
    int id = 0;
    bool isUnlock = false;   // unlocked from the first launch
};

class SaberBGAsset : public GameAsset {
    PROPBOX_TYPE_NAME(SaberBGAsset)
public:
    std::vector<SaberBG> datas;

    const SaberBG* GetSaberBG(int id) const;   // the first entry with that id, or nullptr

    static SaberBGAsset Load(const std::string& path);
};

}  // namespace propbox
