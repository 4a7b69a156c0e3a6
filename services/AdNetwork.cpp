/*
 * Turns an ad format into a fixed upper-case name; a value outside the enum gives "UNKNOWN".
 */
#include "services/AdNetwork.h"

namespace propbox {

const char* AdFormatName(AdFormat f) {
    switch (f) {
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::AppOpen: return "APP_OPEN";
    case AdFormat::Banner: return "BANNER";
    }
    return "UNKNOWN";
}

}  // namespace propbox
