#include "modes/saber/SaberAssets.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/AssetFiles.h"
#include "engine/core/Log.h"
#include "modes/saber/SaberArt.h"

namespace propbox {

namespace {
using nlohmann::json;

std::string RequireName(const json& e, const char* field) {
    if (!e.contains(field)) throw std::runtime_error(std::string("has no \"") + field + "\"");
    if (!e[field].is_string() || e[field].get<std::string>().empty())
        throw std::runtime_error(std::string("\"") + field + "\" is not a name");
    return e[field].get<std::string>();
}

engine::Sprite RequirePicture(const json& e, const char* field, bool lying) {
    const std::string art = RequireName(e, field);
    engine::Sprite s = lying ? SaberArt::Horizontal(art) : SaberArt::Full(art);
    if (!s) throw std::runtime_error(std::string("\"") + field + "\" \"" + art + "\" is not a saber picture");
    return s;
}
}  // namespace

const SaberData* SaberAssets::GetSaberDataById(int id) const {
    for (const SaberData& d : datas)
        if (d.idItem == id) return &d;
    return nullptr;
}

SaberAssets SaberAssets::Load(const std::string& path) {
    SaberAssets asset;
    auto file = AssetFiles::ReadJson(path);
    if (!file) return asset;
    if (!file->is_object() || !file->contains("datas") || !(*file)["datas"].is_array()) {
        engine::Log::Error("{0}: expected an array \"datas\"", path);
        return asset;
    }
    int index = 0;
    for (const json& e : (*file)["datas"]) {
        try {
            if (!e.is_object()) throw std::runtime_error("is not an object");
            SaberData d;
            if (!e.contains("idItem") || !e["idItem"].is_number_integer())
                throw std::runtime_error("has no whole-number \"idItem\"");
            d.idItem = e["idItem"].get<int>();
            d.nameItem = RequireName(e, "nameItem");
            if (e.contains("isUnlock") && !e["isUnlock"].is_boolean()) throw std::runtime_error("\"isUnlock\" is not true or false");
            d.isUnlock = e.value("isUnlock", false);
            const std::string prefab = RequireName(e, "saberPrefab");
            d.saberPrefab = engine::Prefabs::Find(prefab);
            if (!d.saberPrefab) throw std::runtime_error("\"saberPrefab\" \"" + prefab + "\" is not a saber template");
            d.fullSprite = RequirePicture(e, "fullSprite", false);
            d.horizontalSprite = RequirePicture(e, "horizontalSprite", true);
            for (const SaberData& other : asset.datas)
                if (other.idItem == d.idItem)
                    engine::Log::Warning("{0}: saber entry {1} repeats idItem {2}", path, index, d.idItem);
            asset.datas.push_back(std::move(d));
        } catch (const std::exception& ex) {
            engine::Log::Error("{0}: saber entry {1} is left out: {2}", path, index, ex.what());
        }
        ++index;
    }
    return asset;
}

}  // namespace propbox
