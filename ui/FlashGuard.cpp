/*
 * Caps the peak alpha of a flash by the time since the last full one.
 */
#include "ui/FlashGuard.h"

namespace propbox {

float FlashGuard::Allow(double now, float peak) {
    if (peak <= kShimmerAlpha) return peak;
    // A dimmed flash leaves lastFull_ alone, so repeated requests do not prolong the wait.
    if (now - lastFull_ < kMinGap) return kShimmerAlpha;
    lastFull_ = now;
    return peak;
}

}  // namespace propbox
