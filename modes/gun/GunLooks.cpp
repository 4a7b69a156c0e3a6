/*
 * Turns the weapon picture catalogue into a list of WeaponLook records and looks them up by key.
 * Read walks the entries in file order; each starts from defaults or from a copy of an earlier
 * look, and ReadFields then overwrites what the entry names. All runs this once, on first use, and
 * keeps the result, which Find searches.
 */
#include "modes/gun/GunLooks.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/AssetFiles.h"
#include "data/CatalogueFields.h"

namespace propbox {

namespace {
// WeaponKindName uses the enumerator's value as the index here, so the names must stay in the
// order of WeaponKind.
constexpr std::array kWeapons = {"Gun", "Flame", "Lazer", "ShortGun", "Bomb", "Rocket", "SmokeBomb"};
constexpr std::array kBuilds = {"Rifle", "Bullpup", "Revolver", "Minigun", "HeavyMg", "DoubleBarrel", "Tube",
                                "DrumLauncher", "Grenade", "RoundBomb", "StunGrenade", "Blaster", "Flamer"};
constexpr std::array kMats = {"Steel", "Dark", "Polymer", "Wood", "DarkWood", "Tan", "Olive", "Gold", "Chrome",
                              "Arctic", "Crimson", "Brass", "Glow", "Cobalt", "Rose", "Copper", "Ivory", "Plasma", "Sage"};
constexpr std::array kSkins = {"None", "Camo", "Tiger", "Digital", "Engraved", "Flames", "Stripes"};
constexpr std::array kMags = {"None", "Box", "Curved", "Drum", "Belt", "Helical"};
constexpr std::array kStocks = {"None", "Fixed", "Skeleton", "Thumbhole", "FullWood", "Wire"};
constexpr std::array kSights = {"None", "Iron", "Scope", "Carry", "RedDot"};
constexpr std::array kMuzzles = {"Plain", "Brake", "Hider", "Suppressor"};
constexpr std::array kFlashes = {"None", "Small", "Rifle", "Big"};
constexpr std::array kProjectiles = {"None", "Bullet", "Heavy", "Pellets", "Fireball"};

// Coordinates are pixels of the picture; a little room beyond its edges is allowed.
constexpr float kMaxCoordinate = 4096;

// Hands in the current value as the fallback, so a key the entry leaves out keeps what the look
// already had.
void Coordinate(const CatalogueEntry& e, std::string_view key, float& value) {
    value = e.Number(key, -kMaxCoordinate, kMaxCoordinate, value);
}

// Each numeric and flag field is read with its present value as the default. That is what makes
// "from" work: a derived look carries its base's values in `g`, and only the keys it lists replace
// them.
void ReadFields(const CatalogueEntry& e, GunLook& g) {
    ReadChoice(e, "build", kBuilds, g.build);
    g.w = e.Number("w", 16, 2048, g.w);
    g.h = e.Number("h", 16, 2048, g.h);
    // Pairs each catalogue key with the address of its member in `g`, so a further coordinate
    // needs just one more pair and gets the same limits.
    const std::pair<const char*, float*> coordinates[] = {{"boreY", &g.boreY}, {"muzzleX", &g.muzzleX}, {"barrelEnd", &g.barrelEnd},
                              {"barrelThick", &g.barrelThick}, {"muzzleLen", &g.muzzleLen},
                              {"muzzleThick", &g.muzzleThick}, {"frontSightX", &g.frontSightX},
                              {"guardX0", &g.guardX0}, {"guardX1", &g.guardX1}, {"guardUp", &g.guardUp},
                              {"guardDown", &g.guardDown}, {"recX0", &g.recX0}, {"recX1", &g.recX1},
                              {"recTop", &g.recTop}, {"recBot", &g.recBot}, {"magX", &g.magX}, {"magW", &g.magW},
                              {"magLen", &g.magLen}, {"magCurve", &g.magCurve}, {"gripX", &g.gripX},
                              {"gripW", &g.gripW}, {"gripLen", &g.gripLen}, {"gripSlant", &g.gripSlant},
                              {"stockTop", &g.stockTop}, {"stockBot", &g.stockBot}, {"sightX0", &g.sightX0},
                              {"sightX1", &g.sightX1}};
    for (auto [key, field] : coordinates) Coordinate(e, key, *field);
    const std::pair<const char*, bool*> flags[] = {{"gasTube", &g.gasTube}, {"guardRibs", &g.guardRibs},
                                                   {"smoke", &g.smoke}, {"bigBlast", &g.bigBlast}, {"rail", &g.rail}};
    for (auto [key, field] : flags) *field = e.Flag(key, *field);
    const std::pair<const char*, Mat*> materials[] = {{"guardMat", &g.guardMat}, {"recMat", &g.recMat},
                                                      {"magMat", &g.magMat},     {"gripMat", &g.gripMat},
                                                      {"stockMat", &g.stockMat}, {"metal", &g.metal},
                                                      {"accent", &g.accent}, {"skinMat", &g.skinMat}};
    for (auto [key, field] : materials) ReadChoice(e, key, kMats, *field);
    ReadChoice(e, "muzzle", kMuzzles, g.muzzle);
    ReadChoice(e, "mag", kMags, g.mag);
    ReadChoice(e, "stock", kStocks, g.stock);
    ReadChoice(e, "sight", kSights, g.sight);
    ReadChoice(e, "flash", kFlashes, g.flash);
    ReadChoice(e, "projectile", kProjectiles, g.projectile);
    ReadChoice(e, "skin", kSkins, g.skin);
}
}  // namespace

// A value beyond the table gives the general name "Weapon" instead of reading past its end.
const char* WeaponKindName(WeaponKind kind) {
    const auto i = size_t(kind);
    return i < kWeapons.size() ? kWeapons[i] : "Weapon";
}

namespace GunLooks {

std::vector<WeaponLook> Read(CatalogueReader& file) {
    std::vector<WeaponLook> out;
    file.Root().Each("looks", "key", [&](CatalogueEntry& e) {
        WeaponLook w;
        const std::string key = e.Text("key");
        if (e.Has("from")) {
            const std::string from = e.Text("from");
            // Searches only the looks read so far, so a base has to stand before the looks derived
            // from it, and an entry cannot name itself.
            auto base = std::find_if(out.begin(), out.end(), [&](const WeaponLook& l) { return l.look.key == from; });
            // The next line dereferences `base`, so this relies on Fail not returning.
            if (base == out.end()) e.Fail("from", "the key of an earlier look");
            // Copies the whole record, weapon class included. An entry with "from" and a new
            // "recMat", for example, keeps the base's build, size and every other field.
            w = *base;
        } else {
            // With no base to inherit from, the weapon class and the build must be given; the
            // other fields may stay at their defaults.
            if (!e.Has("weapon")) e.Fail("weapon", "a weapon class");
            if (!e.Has("build")) e.Fail("build", "a build");
        }
        // Set after the copy, which brought the base's key along; left in place, that key would
        // fail the duplicate check below.
        w.look.key = key;
        ReadChoice(e, "weapon", kWeapons, w.weapon);
        ReadFields(e, w.look);
        // Runs before the entry is added, so that it is not compared with itself.
        for (const WeaponLook& other : out)
            if (other.look.key == key) e.Fail("key", "a key no earlier look has");
        out.push_back(std::move(w));
    });
    file.Finish();
    return out;
}

const std::vector<WeaponLook>& All() {
    // Read at the first call and never changed afterwards, so the pointers that Find returns into
    // this vector stay valid.
    static const std::vector<WeaponLook> looks = [] {
        CatalogueReader file = CatalogueReader::Open(AssetFiles::Path("catalogues/gunArt.json"));
        return Read(file);
    }();
    return looks;
}

// Goes through the list from the start and compares keys exactly; an unknown key gives null, which
// the caller must check for.
const WeaponLook* Find(std::string_view key) {
    for (const WeaponLook& w : All())
        if (w.look.key == key) return &w;
    return nullptr;
}

}  // namespace GunLooks
}  // namespace propbox
