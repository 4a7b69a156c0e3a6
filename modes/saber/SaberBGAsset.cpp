/*
 * Reads the backdrop entries in file order, turning each picture name into a sprite and refusing
 * repeated ids, and finds a backdrop by id with a linear search.
 */
#include "modes/saber/SaberBGAsset.h"

#include "data/CatalogueReader.h"
#include "engine/core/Log.h"
#include "modes/saber/SaberArt.h"

namespace propbox {

const SaberBG* SaberBGAsset::GetSaberBG(int id) const {
    for (const SaberBG& d : datas)
        if (d.id == id) return &d;
    return nullptr;
}

SaberBGAsset SaberBGAsset::Load(const std::string& path) {
    SaberBGAsset asset;
    CatalogueReader file = CatalogueReader::Open(path);
    file.Root().Each("datas", "BackGround", [&](CatalogueEntry& e) {
        SaberBG d;
        d.id = e.Number<int>("id", 0, 1000000);
        // Only entries already added are compared, so of two equal ids the earlier one is kept.
        for (const SaberBG& other : asset.datas)
            if (other.id == d.id) e.Fail("id", "an id no other backdrop has");
        d.isUnlock = e.Flag("isUnlock", false);
        const std::string art = e.Text("BackGround");
        d.BackGround = art.empty() ? nullptr : SaberArt::Backdrop(art);
        if (!d.BackGround) e.Fail("BackGround", "the name of a backdrop picture");
        asset.datas.push_back(std::move(d));
    });
    file.Finish();
    return asset;
}

}  // namespace propbox
