/*
 * Fills the bottle shooter's gun list and its three rarity boards from one catalogue through
 * GunAsset's shared readers, then answers lookups from those members.
 */
#include "modes/gun/GunAssetBottle.h"

#include "data/CatalogueReader.h"
#include "modes/gun/GunAsset.h"

namespace propbox {

// The result points into dataList, so adding or removing entries can leave it dangling.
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
    CatalogueReader file = CatalogueReader::Open(path);
    // A catalogue that fails to open gives an empty list, for which GetData returns nullptr.
    if (!file.Ok()) return asset;
    asset.dataList = GunAsset::ReadEntries(file, sounds);
    GunAsset::ReadBoards(file, asset.normalRarity, asset.epicRarity, asset.legendRarity);
    file.Finish();
    return asset;
}

}  // namespace propbox
