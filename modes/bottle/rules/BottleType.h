// BottleType.h — the kinds of bottles (targets, wrong targets, bosses with hit points) and the
// shape families of paths, which decide the first point a bottle heads for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace propbox {

enum class BottleType : int32_t { Green = 0, Red = 1, Boss = 2 };
enum class FrameType : int32_t { square = 0, rhombus = 1 };

// "green", "red", "boss" as the level list spells them; nullopt for anything else.
std::optional<BottleType> ParseBottleType(std::string_view name);
std::optional<FrameType> ParseFrameType(std::string_view name);

}  // namespace propbox
