/*
 * Maps names to enum values by exact, case-sensitive comparison; an unknown or empty name gives
 * nullopt, which stays distinct from the enumerators whose value is 0.
 */
#include "modes/bottle/rules/BottleType.h"

namespace propbox {

std::optional<BottleType> ParseBottleType(std::string_view name) {
    if (name == "green") return BottleType::Green;
    if (name == "red") return BottleType::Red;
    if (name == "boss") return BottleType::Boss;
    return std::nullopt;
}

std::optional<FrameType> ParseFrameType(std::string_view name) {
    if (name == "square") return FrameType::square;
    if (name == "rhombus") return FrameType::rhombus;
    return std::nullopt;
}

}  // namespace propbox
