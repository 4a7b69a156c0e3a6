#include "modes/gun/GunAssetBottle.h"

#include <nlohmann/json.hpp>

#include "data/AssetFiles.h"
#include "modes/gun/GunAsset.h"

namespace propbox {

const GunData* GunAssetBottle::GetData(GunType gunType) const {
    for (const GunData& d : dataList)
        if (d.gunType == gunType) return &d;
    return nullptr;
}

engine::Sprite GunAssetBottle::GetBoard(GunRarityBottle rarity) const {
    switch (rarity) {
    case GunRarityBottle::Normal: return normalRarity;
    case GunRarityBottle::Epic: return epicRarity;
    case GunRarityBottle::Legend: return legendRarity;
    }
    return nullptr;
}

GunAssetBottle GunAssetBottle::Load(const std::string& path, const engine::SoundSet& sounds) {
    GunAssetBottle asset;
    auto j = AssetFiles::ReadJson(path);
    if (!j) return asset;
    asset.dataList = GunAsset::ReadEntries(*j, path, sounds);
    GunAsset::ReadBoards(*j, path, asset.normalRarity, asset.epicRarity, asset.legendRarity);
    return asset;
}

}  // namespace propbox
