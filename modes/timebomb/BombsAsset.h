// BombsAsset.h — the bomb catalogue: every bomb's id (its unlock key), name, picture, template
// and whether it is unlocked from the first launch. Read from assets/catalogues/bombs.json,
// once a process (Catalogue), and handed to the data store by the time bomb's scenes.
#pragma once

#include <string>
#include <vector>

#include "data/GameAsset.h"
#include "engine/core/Prefab.h"
#include "engine/core/Sprite.h"

namespace propbox {

struct BombData {
    int id = 0;
    std::string name;
    const engine::Prefab* bombPrefab = nullptr;   // a template given directly, else found by name
    std::string bombPrefabName;                   // the registered name of the bomb's template
    engine::Sprite bombImg;
    bool unlocked = false;

    // The bomb's template: `bombPrefab` when given, else the one registered under
    // `bombPrefabName` at the time of the call (the templates arrive with the time bomb mode,
    // after the catalogue is read); nullptr when there is none.
    const engine::Prefab* GetPrefab() const;
};

// The bomb's name in the selected language: its locale key "bomb_name_ID", else the name the
// catalogue gives (English), so a bomb added without a translation still shows its name.
std::string BombDisplayName(const BombData& bomb);

class BombsAsset : public GameAsset {
    PROPBOX_TYPE_NAME(BombsAsset)
public:
    static constexpr int kMaxBombId = 1000000;
    std::vector<BombData> bombList;
    // The first entry with that id, or nullptr.
    const BombData* GetBombDataById(int id) const;
    // Reads the catalogue file; a bad entry is reported with its index, name and key, and
    // skipped. "id" (0 to kMaxBombId), "name" and "bombImg" are required.
    static BombsAsset Load(const std::string& path);
    // The authored catalogue, read at the first call.
    static BombsAsset& Catalogue();
    // The ids of the bombs unlocked from the first launch, for a fresh settings record.
    static void SeedUnlocks(std::vector<int>& unlockModes);
};

}  // namespace propbox
