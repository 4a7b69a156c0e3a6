/*
 * Checks ParseScript, which turns the text of an automation script into a list of commands or
 * refuses it with a ScriptError holding a line number and a message. The first test parses one
 * longer script and looks at the fields of several commands; the others are mostly tables of small
 * scripts that must give certain values or be refused. The commands are only parsed here, not run,
 * so no engine is created.
 */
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
    // Stops the test when the parse failed, because the checks below dereference the result.
    ASSERT_TRUE(cmds) << err.Describe();
    ASSERT_EQ(cmds->size(), 16u);
    EXPECT_EQ((*cmds)[0].op, ScriptOp::Wait);
    EXPECT_FLOAT_EQ((*cmds)[0].a, 1.5f);
    EXPECT_EQ((*cmds)[0].line, 2);
    EXPECT_EQ((*cmds)[2].path, "ScreenSelectMode/btnRealGun");
    EXPECT_EQ((*cmds)[4].op, ScriptOp::Drag);
    // b holds the second number of a drag, its DY, which may be negative, unlike a SECONDS value.
    EXPECT_FLOAT_EQ((*cmds)[4].b, -400);
    EXPECT_EQ((*cmds)[5].text, "Score: 12");
    EXPECT_EQ((*cmds)[6].path, "GunItem[2]");
}

// PATH is the word after the command word, even when the command word itself contains it.
TEST(ScriptParse, ExpectTextTakesThePathAfterTheCommandAndTheRestAsWritten) {
    struct Case { const char* src; const char* path; const char* text; };
    // In the first four rows the path also occurs inside the word expect-text, so searching the
    // line for it from the start would cut the text in the wrong place. Unquoted text loses the
    // blanks around it but keeps those inside, as in "a  b", while double quotes keep the outer
    // ones too.
    for (const Case& c : {Case{"expect-text text Hello world\n", "text", "Hello world"},
                          Case{"expect-text e x\n", "e", "x"},
                          Case{"  \texpect-text\t t  a  b \t\n", "t", "a  b"},
                          Case{"expect-text expect Elige tu idioma # Spanish\n", "expect", "Elige tu idioma"},
                          Case{"expect-text A/B \"  padded  \"\n", "A/B", "  padded  "}}) {
        ScriptError err;
        auto cmds = ParseScript(c.src, err);
        ASSERT_TRUE(cmds && cmds->size() == 1) << c.src << err.Describe();
        EXPECT_EQ((*cmds)[0].path, c.path) << c.src;
        EXPECT_EQ((*cmds)[0].text, c.text) << c.src;
    }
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

TEST(ScriptParse, HostileNumbersPathsAndBytesAreRefusedBeforeAnythingRuns) {
    // src is a std::string because one row holds a NUL: built from a plain literal it would end
    // there and leave a valid "tap A". That row passes its length, 19, to carry the bytes after
    // the NUL.
    struct Case { std::string src; int line; const char* says; };
    const Case cases[] = {
        {"tap Foo[99999999999]\n", 1, "'Foo[99999999999]' in path Foo[99999999999] is not a name or name[index]"},
        {"tap a[b\n", 1, "'a[b' in path a[b is not a name"},
        {"tap a]b\n", 1, "is not a name"},
        {"tap A//B\n", 1, "'' in path A//B"},
        {"expect-visible Screen/[2]\n", 1, "'[2]'"},
        {"drag List[x] 0 10 1\n", 1, "'List[x]'"},
        {"wait-for A/ 5\n", 1, "'' in path A/"},
        {"expect-text A[-1] hi\n", 1, "'A[-1]'"},
        {"wait 1e300\n", 1, "SECONDS from 0 to 86400"},
        {"wait 86401\n", 1, "SECONDS from 0 to 86400"},
        {"wait inf\n", 1, "SECONDS"},
        {"wait nan\n", 1, "SECONDS"},
        {"wait -1\n", 1, "SECONDS"},
        {"wait-for A 1e300\n", 1, "SECONDS from 0 to 86400"},
        {"frames 1e10\n", 1, "whole N from 0 to 10000000"},
        {"frames 10000001\n", 1, "whole N from 0 to 10000000"},
        {"frames 0x10\n", 1, "whole N"},
        {"drag A 1e300 0 1\n", 1, "DX and DY"},
        {"drag A 0 0 1e9\n", 1, "SECONDS from 0 to 86400"},
        {"tap-at 1e300 5\n", 1, "with numbers"},
        {std::string("wait 1\ntap A\0; quit\n", 19), 2, "control character (such as NUL)"},
        {"wait 1\x1b[2J\n", 1, "control character"},
    };
    for (const Case& c : cases) {
        ScriptError err;
        EXPECT_FALSE(ParseScript(c.src, err)) << c.src;
        EXPECT_EQ(err.line, c.line) << c.src;
        EXPECT_NE(err.message.find(c.says), std::string::npos) << c.src << " → " << err.message;
    }
    ScriptError err;
    // The upper limits are inclusive: 86400 and 10000000 pass here, while 86401 and 10000001 are
    // refused above. A tab is accepted between words although other control characters are not.
    auto ok = ParseScript("wait 86400\nframes 10000000\ntap A/B[999999]/C\nwait\t2\n", err);
    ASSERT_TRUE(ok) << err.Describe();
    EXPECT_EQ(ok->size(), 4u) << "the largest values allowed, and a tab between words";
}
