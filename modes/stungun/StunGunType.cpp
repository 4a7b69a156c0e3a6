/*
 * Converts kinds to names and back and checks raw integers, all by scanning one table, so an
 * enumerator left out of it is unknown to all three functions.
 */
#include "modes/stungun/StunGunType.h"

#include <array>
#include <utility>

namespace propbox {

namespace {
constexpr std::array<std::pair<StunGunType, const char*>, 10> kNames{{
    {StunGunType::Gun_1, "Gun_1"}, {StunGunType::Gun_2, "Gun_2"}, {StunGunType::Gun_3, "Gun_3"},
    {StunGunType::Gun_4, "Gun_4"}, {StunGunType::Gun_5, "Gun_5"}, {StunGunType::Gun_6, "Gun_6"},
    {StunGunType::Gun_7, "Gun_7"}, {StunGunType::Gun_8, "Gun_8"}, {StunGunType::StungGun_Empty, "StungGun_Empty"},
    {StunGunType::Native_Item, "Native_Item"},
}};
}  // namespace

const char* StunGunTypeName(StunGunType type) {
    for (const auto& [t, name] : kNames)
        if (t == type) return name;
    return "?";
}

std::optional<StunGunType> ParseStunGunType(std::string_view name) {
    for (const auto& [t, n] : kNames)
        if (name == n) return t;
    return std::nullopt;
}

// The values jump from 8 to 1000, so a plain range check would accept 9 or 500; the scan rejects
// both.
bool IsStunGunType(int32_t value) {
    for (const auto& entry : kNames)
        if (int32_t(entry.first) == value) return true;
    return false;
}

}  // namespace propbox
