#include "modes/gun/GunAsset.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/AssetFiles.h"
#include "engine/core/Log.h"
#include "modes/gun/GunArt.h"

namespace propbox {

namespace {
using nlohmann::json;

std::string RequireString(const json& e, const char* field) {
    if (!e.contains(field)) throw std::runtime_error(std::string("has no \"") + field + "\"");
    if (!e[field].is_string() || e[field].get<std::string>().empty())
        throw std::runtime_error(std::string("\"") + field + "\" is not a name");
    return e[field].get<std::string>();
}

engine::Sprite ReadPicture(const json& value) {
    if (value.is_string()) return GunArt::Picture(value.get<std::string>(), false);
    if (value.is_object() && value.contains("art") && value["art"].is_string())
        return GunArt::Picture(value["art"].get<std::string>(), value.value("mirrored", false));
    throw std::runtime_error("\"sprite\" is neither an art name nor {\"art\", \"mirrored\"}");
}

engine::AudioClipPtr ReadClip(const json& sound, const char* field, const engine::SoundSet& sounds,
                              const std::string& path, int index) {
    if (!sound.contains(field)) return nullptr;
    if (!sound[field].is_string()) throw std::runtime_error(std::string("\"gunSound.") + field + "\" is not a name");
    const std::string name = sound[field].get<std::string>();
    engine::AudioClipPtr clip = sounds.Find(name);
    if (!clip) engine::Log::Warning("{0}: gun entry {1} plays no sound: \"{2}\" is not a rendered sound", path, index, name);
    return clip;
}

GunConfig ReadConfig(const json& e) {
    GunConfig c;
    if (!e.contains("gunConfig")) return c;
    const json& g = e["gunConfig"];
    if (!g.is_object()) throw std::runtime_error("\"gunConfig\" is not an object");
    c.maxBullet = g.value("maxBullet", c.maxBullet);
    c.burstBullet = g.value("burstBullet", c.burstBullet);
    c.fireRate = g.value("fireRate", c.fireRate);
    if (c.burstBullet < 1) throw std::runtime_error("\"gunConfig.burstBullet\" must be 1 or more");
    if (!std::isfinite(c.fireRate) || c.fireRate <= 0 || c.fireRate > 10)
        throw std::runtime_error("\"gunConfig.fireRate\" must be a number of seconds in (0, 10]");
    return c;
}
}  // namespace

const GunData* GunAsset::GetData(GunType gunType) const {
    for (const GunData& d : dataList)
        if (d.gunType == gunType) return &d;
    return nullptr;
}

const GunData* GunAsset::GetDataByID(int id) const {
    for (const GunData& d : dataList)
        if (d.id == id) return &d;
    return nullptr;
}

engine::Sprite GunAsset::GetBoard(GunRarity rarity) const {
    switch (rarity) {
    case GunRarity::Normal: return normalRarity;
    case GunRarity::Epic: return epicRarity;
    case GunRarity::Legend: return legendRarity;
    }
    return nullptr;
}

std::vector<GunData> GunAsset::ReadEntries(const json& file, const std::string& path, const engine::SoundSet& sounds) {
    std::vector<GunData> out;
    if (!file.is_object() || !file.contains("dataList") || !file["dataList"].is_array()) {
        engine::Log::Error("{0}: expected an array \"dataList\"", path);
        return out;
    }
    int index = 0;
    for (const json& e : file["dataList"]) {
        try {
            if (!e.is_object()) throw std::runtime_error("is not an object");
            GunData d;
            const std::string kind = RequireString(e, "gunType");
            auto type = ParseGunType(kind);
            if (!type) throw std::runtime_error("\"gunType\" \"" + kind + "\" is not a gun kind");
            d.gunType = *type;
            const std::string rarity = RequireString(e, "rarity");
            auto r = ParseGunRarity(rarity);
            if (!r) throw std::runtime_error("\"rarity\" \"" + rarity + "\" is not Normal, Epic or Legend");
            d.rarity = *r;
            d.gunName = RequireString(e, "gunName");
            if (!e.contains("id") || !e["id"].is_number_integer()) throw std::runtime_error("has no whole-number \"id\"");
            d.id = e["id"].get<int32_t>();
            d.IsUnLock = e.value("IsUnLock", false);
            const std::string pf = RequireString(e, "gunPf");
            d.gunPf = engine::Prefabs::Find(pf);
            if (!d.gunPf) throw std::runtime_error("\"gunPf\" \"" + pf + "\" is not a weapon template");
            if (!e.contains("sprite")) throw std::runtime_error("has no \"sprite\"");
            d.sprite = ReadPicture(e["sprite"]);
            if (!d.sprite) throw std::runtime_error("\"sprite\" names no gun picture");
            if (e.contains("BulletSprite")) {
                if (!e["BulletSprite"].is_string()) throw std::runtime_error("\"BulletSprite\" is not a name");
                d.BulletSprite = GunArt::Round(e["BulletSprite"].get<std::string>());
                if (!d.BulletSprite) throw std::runtime_error("\"BulletSprite\" names no round picture");
            }
            d.gunConfig = ReadConfig(e);
            if (e.contains("gunSound")) {
                const json& s = e["gunSound"];
                if (!s.is_object()) throw std::runtime_error("\"gunSound\" is not an object");
                d.gunSound.shootClip = ReadClip(s, "shootClip", sounds, path, index);
                d.gunSound.reloadClip = ReadClip(s, "reloadClip", sounds, path, index);
                d.gunSound.bulletClip = ReadClip(s, "bulletClip", sounds, path, index);
            }
            for (const GunData& other : out)
                if (other.id == d.id) engine::Log::Warning("{0}: gun entry {1} repeats id {2}", path, index, d.id);
            out.push_back(std::move(d));
        } catch (const std::exception& ex) {
            engine::Log::Error("{0}: gun entry {1} is skipped: {2}", path, index, ex.what());
        }
        ++index;
    }
    return out;
}

void GunAsset::ReadBoards(const json& file, const std::string& path, engine::Sprite& normal, engine::Sprite& epic,
                          engine::Sprite& legend) {
    const json* boards = file.is_object() && file.contains("boards") ? &file["boards"] : nullptr;
    auto read = [&](const char* field, engine::Sprite& out) {
        if (!boards || !boards->is_object() || !boards->contains(field) || !(*boards)[field].is_string()) {
            engine::Log::Error("{0}: \"boards.{1}\" names no frame", path, field);
            return;
        }
        out = GunArt::RarityFrame((*boards)[field].get<std::string>());
        if (!out) engine::Log::Error("{0}: \"boards.{1}\" is not a rarity frame", path, field);
    };
    read("normalRarity", normal);
    read("epicRarity", epic);
    read("legendRarity", legend);
}

GunAsset GunAsset::Load(const std::string& path, const engine::SoundSet& sounds) {
    GunAsset asset;
    auto j = AssetFiles::ReadJson(path);
    if (!j) return asset;
    asset.dataList = ReadEntries(*j, path, sounds);
    ReadBoards(*j, path, asset.normalRarity, asset.epicRarity, asset.legendRarity);
    return asset;
}

}  // namespace propbox
