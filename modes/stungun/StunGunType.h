// StunGunType.h — the stun gun kinds: the key of catalogue lookups and of the unlock record,
// with their names as written in catalogue files.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace propbox {

enum class StunGunType : int32_t {
    Gun_1 = 0,
    Gun_2 = 1,
    Gun_3 = 2,
    Gun_4 = 3,
    Gun_5 = 4,
    Gun_6 = 5,
    Gun_7 = 6,
    Gun_8 = 7,
    StungGun_Empty = 8,
    Native_Item = 1000,
};

const char* StunGunTypeName(StunGunType type);                 // "Gun_3"; "?" for a value of no kind
std::optional<StunGunType> ParseStunGunType(std::string_view name);
bool IsStunGunType(int32_t value);                             // one of the enumerators
// A stored kind is read back only when it is one of the enumerators (RecordFields.h).
inline bool IsKnownValue(StunGunType type) { return IsStunGunType(int32_t(type)); }
inline const char* KnownValues(StunGunType) { return "a stun gun kind"; }

}  // namespace propbox
