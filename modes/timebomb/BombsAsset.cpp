/*
 * Turns the bomb catalogue file into BombData entries and answers questions about them: lookup by
 * id, the template, the starting unlocks and the shown name. Catalogue loads the authored file
 * once and hands out that one object, which SeedUnlocks reads. GetPrefab resolves a template's
 * name only when asked.
 */
#include "modes/timebomb/BombsAsset.h"

#include "data/AssetFiles.h"
#include "data/CatalogueReader.h"
#include "engine/core/Log.h"
#include "ui/LocalizedText.h"

namespace propbox {

const engine::Prefab* BombData::GetPrefab() const {
    if (bombPrefab) return bombPrefab;
    return bombPrefabName.empty() ? nullptr : engine::Prefabs::Find(bombPrefabName);
}

const BombData* BombsAsset::GetBombDataById(int id) const {
    for (const BombData& b : bombList)
        if (b.id == id) return &b;
    return nullptr;
}

BombsAsset BombsAsset::Load(const std::string& path) {
    BombsAsset asset;
    CatalogueReader file = CatalogueReader::Open(path);
    file.Root().Each("bombList", "name", [&](CatalogueEntry& e) {
        BombData b;
        b.id = e.Number<int>("id", 0, kMaxBombId);
        b.name = e.Text("name");
        b.unlocked = e.Flag("unlocked", false);
        b.bombPrefabName = e.Text("bombPrefab", std::string());
        b.bombImg = AssetFiles::LoadSvgSprite(e.Text("bombImg"), 512, 512);
        // A repeated id is only warned about and the entry is still added; GetBombDataById then
        // returns the earlier one.
        for (const BombData& other : asset.bombList)
            if (other.id == b.id) e.Warn(engine::Format("repeats id {0}", b.id));
        asset.bombList.push_back(std::move(b));
    });
    file.Finish();
    return asset;
}

BombsAsset& BombsAsset::Catalogue() {
    static BombsAsset catalogue = Load(AssetFiles::Path("catalogues/bombs.json"));
    return catalogue;
}

void BombsAsset::SeedUnlocks(std::vector<int>& unlockModes) {
    for (const BombData& b : Catalogue().bombList)
        if (b.unlocked) unlockModes.push_back(b.id);
}

std::string BombDisplayName(const BombData& bomb) {
    const std::string key = "bomb_name_" + std::to_string(bomb.id);
    std::string shown = LocalizedText::Get(key);
    // A result equal to the key, such as bomb_name_7, counts as no translation, and so does an
    // empty one.
    return shown == key || shown.empty() ? bomb.name : shown;
}

}  // namespace propbox
