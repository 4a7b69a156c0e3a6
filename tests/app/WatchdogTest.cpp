// The hang guard of the long runs: a loop that stops beating is ended with every thread's
// stack on the way out, so a hang in the suite says where it hangs.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/Watchdog.h"

namespace {
[[gnu::noinline]] void WaitForeverInTheLoop() {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}
}  // namespace

TEST(WatchdogDeathTest, ALoopThatStopsBeatingEndsWithTheStackOfEveryThread) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            testing_support::Watchdog dog("the stalled loop", 1);
            WaitForeverInTheLoop();
        },
        "the stalled loop: no progress for [0-9]+ s(.|\n)*WaitForeverInTheLoop(.|\n)*the stalled loop: hung; aborting");
}

TEST(Watchdog, ALoopThatKeepsBeatingRunsOn) {
    testing_support::Watchdog dog("the busy loop", 0.5);
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        dog.Beat();
    }
    SUCCEED() << "a second of beats 50 ms apart under a half-second guard";
}
