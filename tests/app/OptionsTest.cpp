/*
 * Checks the command line parser on argument lists alone: one full set that must be accepted, and
 * a table of bad ones whose error text must name the option at fault.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

using app::ParseOptions;

TEST(Options, AcceptsEveryOptionAndItsValue) {
    std::string err;
    auto o = ParseOptions({"--headless", "--frames", "12", "--data-dir", "d", "--seed", "7", "--script", "s.txt",
                           "--offline", "--deny-camera", "--no-ads", "--from-notification", "--renderer", "gpu"}, err);
    // Stops the test here on failure, because the lines below dereference the result.
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless && o->offline && o->denyCamera && o->noAds && o->fromNotification);
    EXPECT_EQ(*o->frames, 12);
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->renderer, "gpu");
}

TEST(Options, BadInputNamesTheOptionAndWhatWasWrong) {
    struct Case { std::vector<std::string> args; const char* says; };
    // "-1" counts as a value and fails as a number, whereas "--offline" after "--seed" is an
    // option, so the value is reported as missing.
    for (const Case& c : {Case{{"--bogus"}, "unknown option '--bogus'"},
                          Case{{"--headless", "--frames", "ten"}, "--frames expects a whole number"},
                          Case{{"--headless", "--frames", "-1"}, "--frames expects a whole number"},
                          Case{{"--frames"}, "--frames needs a value"},
                          Case{{"--seed", "--offline"}, "--seed needs a value"},
                          Case{{"--seed", "1x"}, "--seed expects"},
                          Case{{"--renderer", "vulkan"}, "--renderer expects 'software' or 'gpu', not 'vulkan'"},
                          Case{{"--renderer"}, "--renderer needs a value"},
                          Case{{"--headless"}, "--headless needs --frames N or --script FILE"}}) {
        // Fresh for each case, so an earlier message cannot satisfy a later check.
        std::string err;
        EXPECT_FALSE(ParseOptions(c.args, err)) << c.says;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}
