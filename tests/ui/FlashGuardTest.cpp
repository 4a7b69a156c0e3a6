// The photosensitivity cap of full-screen flashes, without the engine.
#include <gtest/gtest.h>

#include <vector>

#include "ui/FlashGuard.h"

using propbox::FlashGuard;

TEST(FlashGuard, AFlickerEveryTenthOfASecondFlashesFullAtMostThreeTimesInAnySecond) {
    FlashGuard guard;
    std::vector<double> full;
    for (int i = 0; i < 100; ++i) {
        // The added 0, 4 and 8 ms make the steps uneven: the first requests come at 0, 0.104,
        // 0.208 and 0.3 s.
        const double now = i * 0.1 + (i % 3) * 0.004;   // jittered like real frames
        const float peak = guard.Allow(now, 0.8f);
        if (peak > FlashGuard::kShimmerAlpha) {
            EXPECT_EQ(peak, 0.8f);
            full.push_back(now);
        } else {
            EXPECT_EQ(peak, FlashGuard::kShimmerAlpha) << "dimmed to a shimmer, not dropped";
        }
    }
    // Each full flash must come more than a second after the third one before it, so no window of
    // one second can hold four.
    for (size_t i = 3; i < full.size(); ++i) EXPECT_GT(full[i] - full[i - 3], 1.0);
    // The last request comes at 9.9 s, so this lower bound catches a guard that keeps the cap by
    // dimming too much.
    EXPECT_GE(full.size(), 24u) << "still close to three a second";
}

TEST(FlashGuard, FaintFlickersPassAsAskedAndDoNotCount) {
    FlashGuard guard;
    EXPECT_EQ(guard.Allow(0.0, 0.05f), 0.05f);
    EXPECT_EQ(guard.Allow(0.01, FlashGuard::kShimmerAlpha), FlashGuard::kShimmerAlpha);
    EXPECT_EQ(guard.Allow(0.02, 0.8f), 0.8f) << "the faint ones left room for a full one";
    EXPECT_EQ(guard.Allow(0.3, 0.8f), FlashGuard::kShimmerAlpha);
    // The gap counts from the full flash at 0.02; if the dimmed request at 0.3 restarted it, this
    // one would be dimmed too.
    EXPECT_EQ(guard.Allow(0.02 + FlashGuard::kMinGap, 0.8f), 0.8f);
}
