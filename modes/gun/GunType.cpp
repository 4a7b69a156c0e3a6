/*
 * Turns gun kinds and rarities into their text names and back, using each enumerator's number as
 * the index into a name table. A name's position therefore has to match its number in the
 * enumeration.
 */
#include "modes/gun/GunType.h"

namespace propbox {

namespace {
// The array size is fixed, so a surplus name fails to compile, while a short list would leave null
// pointers at the end.
constexpr std::array<const char*, kGunTypeCount> kNames = {
    "AI_L96A1", "AK_47",   "GRENADE_F_1", "GROZA",     "BAZOOKA", "BROWNING_M2HB",      "F2000",
    "M1_J",     "FN_M249", "BOMB",        "COLT_PYTHON", "MINIGUN", "COACHGUN",         "LAZER",
    "SKORPION", "M32",     "Z_180_CLOSE_COMBAT", "NOT_A_FLAMETHROWER", "SVD", "M84_STAN_GRENADE",
    "FAMAS",    "COLT_ANACONDA"};
constexpr std::array<const char*, 3> kRarities = {"Normal", "Epic", "Legend"};
}  // namespace

const char* GunTypeName(GunType t) {
    auto i = static_cast<int32_t>(t);
    return i >= 0 && i < kGunTypeCount ? kNames[size_t(i)] : "?";
}

// The match is exact and case-sensitive: "AK_47" gives kind 1, "ak_47" gives no value.
std::optional<GunType> ParseGunType(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<GunType>(i);
    return std::nullopt;
}

const std::array<GunType, kGunTypeCount>& AllGunTypes() {
    static const std::array<GunType, kGunTypeCount> all = [] {
        std::array<GunType, kGunTypeCount> a{};
        for (int i = 0; i < kGunTypeCount; ++i) a[size_t(i)] = static_cast<GunType>(i);
        return a;
    }();
    return all;
}

const char* GunRarityName(GunRarity r) {
    auto i = static_cast<int32_t>(r);
    return i >= 0 && i < 3 ? kRarities[size_t(i)] : "?";
}

std::optional<GunRarity> ParseGunRarity(std::string_view name) {
    for (size_t i = 0; i < kRarities.size(); ++i)
        if (name == kRarities[i]) return static_cast<GunRarity>(i);
    return std::nullopt;
}

}  // namespace propbox
