// GunAsset.h — the gun simulator's catalogue: the ordered gun entries (list order is display
// order) and the list-item frame of each rarity. Read from assets/catalogues/guns.json; a bad
// entry is reported with the file, its index and name, and the key, and skipped.
#pragma once

#include <string>
#include <vector>

#include "data/GameAsset.h"
#include "engine/audio/SoundLibrary.h"
#include "modes/gun/GunData.h"

namespace propbox {

class CatalogueReader;

class GunAsset : public GameAsset {
    PROPBOX_TYPE_NAME(GunAsset)
public:
    std::vector<GunData> dataList;
    engine::Sprite normalRarity, epicRarity, legendRarity;

    // The first entry of that kind / id in list order; nullptr when there is none.
    const GunData* GetData(GunType gunType) const;
    const GunData* GetDataByID(int id) const;
    // The frame of a rarity; empty for a value outside the enumeration.
    engine::Sprite GetBoard(GunRarity rarity) const;

    // Reads a catalogue file. Templates are found by name among the registered templates
    // (register them first), pictures by art name, clips by name in `sounds`.
    static GunAsset Load(const std::string& path, const engine::SoundSet& sounds);

    // Shared by both catalogues: the entries of "dataList" and the three frames of "boards".
    static std::vector<GunData> ReadEntries(CatalogueReader& file, const engine::SoundSet& sounds);
    static void ReadBoards(CatalogueReader& file, engine::Sprite& normal, engine::Sprite& epic, engine::Sprite& legend);
};

}  // namespace propbox
