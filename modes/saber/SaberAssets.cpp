/*
 * Builds the saber catalogue by walking the "datas" entries in file order, turning picture and
 * template names into usable objects, and adds an entry only after its last check.
 */
#include "modes/saber/SaberAssets.h"

#include "data/CatalogueReader.h"
#include "engine/core/Log.h"
#include "modes/saber/SaberArt.h"

namespace propbox {

namespace {
// A named picture of the entry: a fault skips the entry.
engine::Sprite RequirePicture(CatalogueEntry& e, const char* key, bool lying) {
    const std::string art = e.Text(key);
    // An empty name becomes nullptr here, so a blank field and an unknown picture name end in the
    // same failure below.
    engine::Sprite s = art.empty() ? nullptr : (lying ? SaberArt::Horizontal(art) : SaberArt::Full(art));
    if (!s) e.Fail(key, "the name of a saber picture");
    return s;
}
}  // namespace

// The pointer leads into datas, so it is good only until that list next changes.
const SaberData* SaberAssets::GetSaberDataById(int id) const {
    for (const SaberData& d : datas)
        if (d.idItem == id) return &d;
    return nullptr;
}

SaberAssets SaberAssets::Load(const std::string& path) {
    SaberAssets asset;
    CatalogueReader file = CatalogueReader::Open(path);
    file.Root().Each("datas", "nameItem", [&](CatalogueEntry& e) {
        SaberData d;
        d.idItem = e.Number<int>("idItem", 0, 1000000);
        // Compares with the entries already kept: of two sabers with id 7 the first stays and the
        // second fails.
        for (const SaberData& other : asset.datas)
            if (other.idItem == d.idItem) e.Fail("idItem", "an id no other saber has");
        d.nameItem = e.Text("nameItem");
        if (d.nameItem.empty()) e.Fail("nameItem", "a name");
        d.isUnlock = e.Flag("isUnlock", false);
        const std::string prefab = e.Text("saberPrefab");
        d.saberPrefab = engine::Prefabs::Find(prefab);
        if (!d.saberPrefab) e.Fail("saberPrefab", "the name of a saber template");
        d.fullSprite = RequirePicture(e, "fullSprite", false);
        d.horizontalSprite = RequirePicture(e, "horizontalSprite", true);
        asset.datas.push_back(std::move(d));
    });
    file.Finish();
    return asset;
}

}  // namespace propbox
