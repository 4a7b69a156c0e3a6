/*
 * Reads the bomb catalogue from a JSON file into a list and looks bombs up by id. A faulty file
 * yields an empty asset and a faulty entry is skipped, so one bad bomb does not cost the others.
 */
#include "data/BombsAsset.h"

#include "data/AssetFiles.h"
#include "engine/core/Log.h"

namespace propbox {

// Load warns of a repeated id but keeps both bombs, so the earlier one is found here.
const BombData* BombsAsset::GetBombDataById(int id) const {
    for (const BombData& b : bombList)
        if (b.id == id) return &b;
    return nullptr;
}

BombsAsset BombsAsset::Load(const std::string& path) {
    BombsAsset asset;
    auto j = AssetFiles::ReadJson(path);
    if (!j) return asset;
    if (!j->contains("bombList") || !(*j)["bombList"].is_array()) {
        engine::Log::Error("{0}: expected an array \"bombList\"", path);
        return asset;
    }
    int index = 0;
    for (auto& e : (*j)["bombList"]) {
        // A missing required key or a value of the wrong type throws, and catching it per entry
        // lets the loop go on.
        try {
            BombData b;
            b.id = e.at("id").get<int>();
            b.name = e.at("name").get<std::string>();
            b.unlocked = e.value("unlocked", false);
            b.bombPrefabName = e.value("bombPrefab", std::string());
            b.bombPrefab = b.bombPrefabName.empty() ? nullptr : engine::Prefabs::Find(b.bombPrefabName);
            b.bombImg = AssetFiles::LoadSvgSprite(e.at("bombImg").get<std::string>(), 512, 512);
            for (const BombData& other : asset.bombList)
                if (other.id == b.id) engine::Log::Warning("{0}: bomb {1} repeats id {2}", path, index, b.id);
            asset.bombList.push_back(std::move(b));
        } catch (const std::exception& ex) {
            engine::Log::Error("{0}: bomb entry {1} is skipped: {2}", path, index, ex.what());
        }
        // Counts skipped entries too, so messages give the place in the file, from 0.
        ++index;
    }
    return asset;
}

}  // namespace propbox
