#include "modes/saber/SaberBGAsset.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/AssetFiles.h"
#include "engine/core/Log.h"
#include "modes/saber/SaberArt.h"

namespace propbox {

const SaberBG* SaberBGAsset::GetSaberBG(int id) const {
    for (const SaberBG& d : datas)
        if (d.id == id) return &d;
    return nullptr;
}

SaberBGAsset SaberBGAsset::Load(const std::string& path) {
    using nlohmann::json;
    SaberBGAsset asset;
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
            SaberBG d;
            if (!e.contains("id") || !e["id"].is_number_integer()) throw std::runtime_error("has no whole-number \"id\"");
            d.id = e["id"].get<int>();
            if (e.contains("isUnlock") && !e["isUnlock"].is_boolean()) throw std::runtime_error("\"isUnlock\" is not true or false");
            d.isUnlock = e.value("isUnlock", false);
            if (!e.contains("BackGround") || !e["BackGround"].is_string())
                throw std::runtime_error("has no \"BackGround\" picture name");
            const std::string art = e["BackGround"].get<std::string>();
            d.BackGround = SaberArt::Backdrop(art);
            if (!d.BackGround) throw std::runtime_error("\"BackGround\" \"" + art + "\" is not a backdrop picture");
            for (const SaberBG& other : asset.datas)
                if (other.id == d.id) engine::Log::Warning("{0}: backdrop entry {1} repeats id {2}", path, index, d.id);
            asset.datas.push_back(std::move(d));
        } catch (const std::exception& ex) {
            engine::Log::Error("{0}: backdrop entry {1} is left out: {2}", path, index, ex.what());
        }
        ++index;
    }
    return asset;
}

}  // namespace propbox
