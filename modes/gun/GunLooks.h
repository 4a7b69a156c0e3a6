// GunLooks.h — the looks of the gun simulator: for every look key ("AK_47", "M1_J_DARKWOOD")
// the weapon class its template carries and the art parameters of its picture. Read once from
// assets/catalogues/gunArt.json; a bad entry is reported with its key and skipped.
#pragma once

#include <string_view>
#include <vector>

#include "modes/gun/GunArt.h"

namespace propbox {

class CatalogueReader;

// The weapon class a gun's template carries.
enum class WeaponKind { Gun, Flame, Lazer, ShortGun, Bomb, Rocket, SmokeBomb };
const char* WeaponKindName(WeaponKind kind);   // "Gun", "ShortGun", ...

struct WeaponLook {
    WeaponKind weapon = WeaponKind::Gun;
    GunLook look;
};

namespace GunLooks {

// The looks in file order, read on first use and kept for the process.
const std::vector<WeaponLook>& All();
const WeaponLook* Find(std::string_view key);   // nullptr for an unknown key
// Reads a look file: "looks" is a list of entries with "key", "weapon", "build" and any of the
// GunLook fields by name; an entry with "from" starts as a copy of that earlier look.
std::vector<WeaponLook> Read(CatalogueReader& file);

}  // namespace GunLooks
}  // namespace propbox
