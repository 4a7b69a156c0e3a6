// GunType.h — the gun kinds (the key of catalogue lookups and of the unlock record) and the
// rarity classes of the two gun catalogues, with their names as written in catalogue files.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace propbox {

enum class GunType : int32_t {
    AI_L96A1 = 0,
    AK_47 = 1,
    GRENADE_F_1 = 2,
    GROZA = 3,
    BAZOOKA = 4,
    BROWNING_M2HB = 5,
    F2000 = 6,
    M1_J = 7,
    FN_M249 = 8,
    BOMB = 9,
    COLT_PYTHON = 10,
    MINIGUN = 11,
    COACHGUN = 12,
    LAZER = 13,
    SKORPION = 14,
    M32 = 15,
    Z_180_CLOSE_COMBAT = 16,
    NOT_A_FLAMETHROWER = 17,
    SVD = 18,
    M84_STAN_GRENADE = 19,
    FAMAS = 20,
    COLT_ANACONDA = 21,
};
inline constexpr int kGunTypeCount = 22;

enum class GunRarity : int32_t { Normal = 0, Epic = 1, Legend = 2 };
enum class GunRarityBottle : int32_t { Normal = 0, Epic = 1, Legend = 2 };

const char* GunTypeName(GunType t);            // "AK_47"; "?" for a value outside the enumeration
std::optional<GunType> ParseGunType(std::string_view name);
const std::array<GunType, kGunTypeCount>& AllGunTypes();

const char* GunRarityName(GunRarity r);        // "Normal", "Epic", "Legend"
std::optional<GunRarity> ParseGunRarity(std::string_view name);

}  // namespace propbox
