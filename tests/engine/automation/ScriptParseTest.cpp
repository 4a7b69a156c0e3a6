#include <gtest/gtest.h>

#include "engine/automation/Script.h"

using namespace engine;

TEST(ScriptParse, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    const char* src =
        "# start\n"
        "wait 1.5\n\n"
        "frames 3   # a few\n"
        "tap ScreenSelectMode/btnRealGun\n"
        "tap-at 540 960\n"
        "drag ScrollView 0 -400 0.3\n"
        "expect-text PopupWin/txtScore Score: 12\n"
        "wait-for GunItem[2] 5\n"
        "screenshot out.png\n"
        "dump -\n"
        "shake\nback\npause\nresume\nrelease\ntap-if HouseAdInterstitial/btnClose\nquit\n";
    ScriptError err;
    auto cmds = ParseScript(src, err);
    ASSERT_TRUE(cmds) << err.Describe();
    ASSERT_EQ(cmds->size(), 16u);
    EXPECT_EQ((*cmds)[0].op, ScriptOp::Wait);
    EXPECT_FLOAT_EQ((*cmds)[0].a, 1.5f);
    EXPECT_EQ((*cmds)[0].line, 2);
    EXPECT_EQ((*cmds)[2].path, "ScreenSelectMode/btnRealGun");
    EXPECT_EQ((*cmds)[4].op, ScriptOp::Drag);
    EXPECT_FLOAT_EQ((*cmds)[4].b, -400);
    EXPECT_EQ((*cmds)[5].text, "Score: 12");
    EXPECT_EQ((*cmds)[6].path, "GunItem[2]");
}

TEST(ScriptParse, ABadLineIsRefusedWithItsNumberAndWhatWasWrong) {
    struct Case { const char* src; int line; const char* says; };
    for (const Case& c : {Case{"wait 1\nfly away\n", 2, "unknown command 'fly'"},
                          Case{"wait soon\n", 1, "expected 'wait SECONDS'"},
                          Case{"frames 2.5\n", 1, "whole N"},
                          Case{"tap\n", 1, "expected 'tap PATH'"},
                          Case{"tap-at 2000 10\n", 1, "1080x1920"},
                          Case{"screenshot shot.jpg\n", 1, ".png"},
                          Case{"\n\nwait-for A\n", 3, "wait-for PATH SECONDS"},
                          Case{"quit now\n", 1, "expected 'quit'"}}) {
        ScriptError err;
        EXPECT_FALSE(ParseScript(c.src, err)) << c.src;
        EXPECT_EQ(err.line, c.line) << c.src;
        EXPECT_NE(err.message.find(c.says), std::string::npos) << err.message;
    }
}
