/*
 * Turns reminder kinds into their names and back; the way back searches the results of the same
 * switch, so each name is written once.
 */
#include "services/NotiType.h"

namespace propbox {

const char* NotiTypeName(NotiType t) {
    switch (t) {
    case NotiType::NONE: return "NONE";
    case NotiType::DAILY_12_AM: return "DAILY_12_AM";
    case NotiType::DAILY_9_PM: return "DAILY_9_PM";
    case NotiType::DAILY_RW_AVAILABLE_12: return "DAILY_RW_AVAILABLE_12";
    case NotiType::DAILY_RW_AVAILABLE_9: return "DAILY_RW_AVAILABLE_9";
    case NotiType::OFFLINE_3_DAY: return "OFFLINE_3_DAY";
    case NotiType::STAGE_REQUIRE_12: return "STAGE_REQUIRE_12";
    case NotiType::STAGE_REQUIRE_9: return "STAGE_REQUIRE_9";
    case NotiType::WEEKEND_11AM: return "WEEKEND_11AM";
    case NotiType::WEEKEND_15PM: return "WEEKEND_15PM";
    case NotiType::WEEKEND_19PM: return "WEEKEND_19PM";
    case NotiType::WEEKEND_22PM: return "WEEKEND_22PM";
    }
    // Reached only by a number outside the enum that was cast to NotiType.
    return "NONE";
}

std::optional<NotiType> NotiTypeFromName(const std::string& name) {
    // The match is exact, case included. 11 is the last kind: one added as 12 needs a case above
    // and a higher bound here.
    for (int i = 0; i <= 11; ++i)
        if (name == NotiTypeName(NotiType(i))) return NotiType(i);
    return std::nullopt;
}

}  // namespace propbox
