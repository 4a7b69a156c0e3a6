/*
 * Turns a gun catalogue into a list of entries plus three rarity frames, and answers lookups on
 * the result. Load opens the file, reads the entries, then the frames, and calls Finish last; if
 * the file did not open, it returns an asset with no entries. Names in the file are resolved to
 * pictures, clips and templates while each entry is read, so later users hold the resolved
 * objects. Lookups scan the list in order.
 */
#include "modes/gun/GunAsset.h"

#include "data/CatalogueReader.h"
#include "engine/core/Log.h"
#include "modes/gun/GunArt.h"

namespace propbox {

namespace {
// An art name, or {"art": NAME, "mirrored": BOOL}.
engine::Sprite ReadPicture(const CatalogueEntry& e) {
    const nlohmann::json* value = e.Value("sprite");
    // The plain string form always means unmirrored; only the object form can ask for mirroring.
    if (value && value->is_string()) return GunArt::Picture(value->get<std::string>(), false);
    auto picture = e.Section("sprite");
    if (!picture) e.Fail("sprite", "an art name or {\"art\", \"mirrored\"}");
    return GunArt::Picture(picture->Text("art"), picture->Flag("mirrored", false));
}

engine::AudioClipPtr ReadClip(const CatalogueEntry& sound, const char* field, const engine::SoundSet& sounds) {
    const std::string name = sound.Text(field, std::string());
    // A clip is optional: an absent or empty name gives nullptr silently, while an unknown name
    // warns and still keeps the gun.
    if (name.empty()) return nullptr;
    engine::AudioClipPtr clip = sounds.Find(name);
    if (!clip) sound.Warn(engine::Format("plays no sound: \"{0}\" is not a rendered sound", name));
    return clip;
}

GunConfig ReadConfig(const CatalogueEntry& e) {
    GunConfig c;
    auto g = e.Section("gunConfig");
    // Without the section the defaults of GunConfig stand; within it, each field falls back to its
    // own default.
    if (!g) return c;
    c.maxBullet = g->Number<int32_t>("maxBullet", -1, 100000, c.maxBullet);
    c.burstBullet = g->Number<int32_t>("burstBullet", 1, 1000, c.burstBullet);
    c.fireRate = g->Number<float>("fireRate", 0.001f, 10.0f, c.fireRate);
    return c;
}
}  // namespace

// The pointer refers into dataList, so it dangles once the list reallocates or the asset is
// destroyed.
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

std::vector<GunData> GunAsset::ReadEntries(CatalogueReader& file, const engine::SoundSet& sounds) {
    std::vector<GunData> out;
    file.Root().Each("dataList", "gunName", [&](CatalogueEntry& e) {
        GunData d;
        auto type = ParseGunType(e.Text("gunType"));
        // Fail must leave this callback, because the next line dereferences the optional; the same
        // holds for rarity below.
        if (!type) e.Fail("gunType", "a gun kind such as \"AK_47\"");
        d.gunType = *type;
        auto rarity = ParseGunRarity(e.Text("rarity"));
        if (!rarity) e.Fail("rarity", "Normal, Epic or Legend");
        d.rarity = *rarity;
        d.gunName = e.Text("gunName");
        d.id = e.Number<int32_t>("id", 0, 1000000);
        d.IsUnLock = e.Flag("IsUnLock", false);
        d.gunPf = engine::Prefabs::Find(e.Text("gunPf"));
        if (!d.gunPf) e.Fail("gunPf", "the name of a weapon template");
        d.sprite = ReadPicture(e);
        if (!d.sprite) e.Fail("sprite", "the name of a gun picture");
        // The round picture may be left out, but a name that is given must resolve.
        if (e.Has("BulletSprite")) {
            d.BulletSprite = GunArt::Round(e.Text("BulletSprite"));
            if (!d.BulletSprite) e.Fail("BulletSprite", "the name of a round picture");
        }
        d.gunConfig = ReadConfig(e);
        if (auto sound = e.Section("gunSound")) {
            d.gunSound.shootClip = ReadClip(*sound, "shootClip", sounds);
            d.gunSound.reloadClip = ReadClip(*sound, "reloadClip", sounds);
            d.gunSound.bulletClip = ReadClip(*sound, "bulletClip", sounds);
        }
        // A repeated id only warns. With ids 3, 7, 3 the third entry warns and is kept, yet
        // GetDataByID(3) returns the first.
        for (const GunData& other : out)
            if (other.id == d.id) e.Warn(engine::Format("repeats id {0}", d.id));
        // Appending last means an entry that fails earlier leaves nothing in the list.
        out.push_back(std::move(d));
    });
    return out;
}

void GunAsset::ReadBoards(CatalogueReader& file, engine::Sprite& normal, engine::Sprite& epic, engine::Sprite& legend) {
    auto boards = file.Root().Section("boards");
    if (!boards) {
        file.Root().Bad("boards", "the three rarity frames", "no frame");
        return;
    }
    // Each frame is checked separately, so one bad name does not stop the others from loading.
    auto read = [&](const char* field, engine::Sprite& out) {
        out = GunArt::RarityFrame(boards->Text(field, std::string()));
        if (!out) boards->Bad(field, "a rarity frame: normal, epic or legend", "no frame");
    };
    read("normalRarity", normal);
    read("epicRarity", epic);
    read("legendRarity", legend);
}

GunAsset GunAsset::Load(const std::string& path, const engine::SoundSet& sounds) {
    GunAsset asset;
    CatalogueReader file = CatalogueReader::Open(path);
    if (!file.Ok()) return asset;
    asset.dataList = ReadEntries(file, sounds);
    ReadBoards(file, asset.normalRarity, asset.epicRarity, asset.legendRarity);
    file.Finish();
    return asset;
}

}  // namespace propbox
