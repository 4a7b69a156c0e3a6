// GunAssetBottle.h — the bottle shooter's gun catalogue, of the same shape as the gun
// simulator's. Read from assets/catalogues/gunsBottle.json.
#pragma once

#include <string>
#include <vector>

#include "data/GameAsset.h"
#include "engine/audio/SoundLibrary.h"
#include "modes/gun/GunData.h"

namespace propbox {

class GunAssetBottle : public GameAsset {
    PROPBOX_TYPE_NAME(GunAssetBottle)
public:
    std::vector<GunData> dataList;
    engine::Sprite normalRarity, epicRarity, legendRarity;

    const GunData* GetData(GunType gunType) const;   // first entry of that kind, or nullptr
    engine::Sprite GetBoard(GunRarityBottle rarity) const;

    static GunAssetBottle Load(const std::string& path, const engine::SoundSet& sounds);
};

}  // namespace propbox
