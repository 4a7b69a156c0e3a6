/*
 * Checks how outside values are turned into numbers, and how they are shown when refused.
 * CheckedNumber takes JSON values and ParseReal and ParseNumber take text; each gives an empty
 * optional rather than a rounded, wrapped or guessed integer. The saturating sums stop at a type's
 * limits. The describing functions and the log escaping then turn rejected input into one
 * printable line, and the last test covers the assertion macro in debug and release builds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Assert.h"
#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"

using namespace engine;
using nlohmann::json;

TEST(CheckedNumber, OnlyValuesTheTargetHoldsExactlyConvert) {
    // Hostile values as they come out of a parsed file; each row: the JSON text and whether an
    // int32, an int64, a uint8 and a float take it.
    struct Row { const char* text; bool int32, int64, uint8, real; };
    // An integer type takes a value only if it is whole and in range, so 3.0 passes and 2.5 does
    // not. The float column asks for range alone: 2147483647 is rounded and 1e-300 is too small
    // for a float, yet both are taken, while 1e300 is refused. Strings, booleans and null are not
    // coerced.
    const Row rows[] = {
        {"7", true, true, true, true},
        {"3.0", true, true, true, true},
        {"2.5", false, false, false, true},
        {"-1", true, true, false, true},
        {"255", true, true, true, true},
        {"256", true, true, false, true},
        {"2147483647", true, true, false, true},
        {"2147483648", false, true, false, true},
        {"-2147483648", true, true, false, true},
        {"-2147483649", false, true, false, true},
        {"9223372036854775807", false, true, false, true},
        {"-9223372036854775808", false, true, false, true},
        {"18446744073709551615", false, false, false, true},
        {"99999999999999999999", false, false, false, true},
        {"1e300", false, false, false, false},
        {"-1e300", false, false, false, false},
        {"1e-300", false, false, false, true},
        {"\"5\"", false, false, false, false},
        {"true", false, false, false, false},
        {"null", false, false, false, false},
        {"[1]", false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const json v = json::parse(r.text);
        EXPECT_EQ(CheckedNumber<int32_t>(v).has_value(), r.int32);
        EXPECT_EQ(CheckedNumber<int64_t>(v).has_value(), r.int64);
        EXPECT_EQ(CheckedNumber<uint8_t>(v).has_value(), r.uint8);
        EXPECT_EQ(CheckedNumber<float>(v).has_value(), r.real);
    }
    // The lowest values must also come back unchanged, not merely be accepted.
    EXPECT_EQ(CheckedNumber<int32_t>(json::parse("-2147483648")), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(CheckedNumber<int64_t>(json::parse("-9223372036854775808")), std::numeric_limits<int64_t>::min());
    // The last value is 2^63, one above the largest int64. That maximum itself rounds to 2^63 as a
    // double, so a plain "not greater than max" test would let it through.
    for (double d : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN(), 9223372036854775808.0})
        EXPECT_FALSE(CheckedNumber<int64_t>(d)) << d;
}

TEST(CheckedNumber, TextMustBeWhollyOneFiniteNumber) {
    struct Row { const char* text; std::optional<double> real; std::optional<int> whole; };
    // The whole text must be used, so a space on either side is refused. The int column goes by
    // value and not by spelling: "2e3" is 2000, while "1e10" is a valid real but too large.
    const Row rows[] = {
        {"42", 42, 42},          {"-1.5", -1.5, std::nullopt}, {"2e3", 2000, 2000},
        {"1e300", 1e300, std::nullopt}, {"1e400", std::nullopt, std::nullopt}, {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt}, {" 5", std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt}, {"0x10", std::nullopt, std::nullopt}, {"1e10", 1e10, std::nullopt},
        {"99999999999", 99999999999.0, std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(ParseReal(r.text), r.real);
        EXPECT_EQ(ParseNumber<int>(r.text), r.whole);
    }
}

TEST(CheckedNumber, SumsStopAtTheLimitsInsteadOfWrapping) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(SaturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(SaturatingAdd(kMin, -1), kMin);
    EXPECT_EQ(SaturatingAdd(40, 2), 42);
    EXPECT_EQ(SaturatingSub(kMin, 1), kMin);
    EXPECT_EQ(SaturatingSub(kMax, -1), kMax);
    // Unsigned subtraction stops at 0, where plain arithmetic would wrap to the type's maximum.
    EXPECT_EQ(SaturatingSub(0u, 1u), 0u);
    EXPECT_EQ(SaturatingAdd(std::numeric_limits<int64_t>::max(), int64_t(5)), std::numeric_limits<int64_t>::max());
}

TEST(CheckedNumber, FaultsReadTheSameInEveryFileAndShowOutsideTextEscaped) {
    EXPECT_EQ(DescribeFault("catalogues/guns.json", "entry 12 (\"M1 J\")", "fireRate", "a number",
                            DescribeJson(json("fast"))),
              "catalogues/guns.json: entry 12 (\"M1 J\"), key \"fireRate\": expected a number, got \"fast\"");
    // With no entry given, the key follows the file name directly, without a stray comma.
    EXPECT_EQ(DescribeFault("services.json", "", "houseAds.fillRate", "a number from 0 to 1", DescribeJson(json(5))),
              "services.json: key \"houseAds.fillRate\": expected a number from 0 to 1, got 5");
    EXPECT_EQ(DescribeJson(json::parse("1e300")), "1e+300");
    // Whole numbers of this size keep all their digits; default stream formatting would shorten
    // this one to 2.14748e+09.
    EXPECT_EQ(DescribeNumber(2147483647.0), "2147483647");
    EXPECT_EQ(DescribeNumber(-3.7), "-3.7");
    EXPECT_EQ(DescribeNumber(1e20), "1e+20");
    EXPECT_EQ(DescribeJson(json::object()), "an object");
    EXPECT_EQ(DescribeJson(json("say \"hi\"\x1b[2J")), "\"say \\\"hi\\\"\\x1b[2J\"");
    // Long text is cut after 40 characters, and the ellipsis goes inside the quotes.
    EXPECT_EQ(DescribeJson(json(std::string(100, 'a'))), "\"" + std::string(40, 'a') + "…\"");
}

TEST(LogEscaping, ControlCharactersAndBrokenUtf8NeverReachTheLogRaw) {
    struct Row { std::string raw, shown; };
    // A newline is escaped so that one value cannot start a second log line. U+009B is valid UTF-8
    // but a control character, so it appears as a code point, while broken sequences appear byte
    // by byte: \xe2\x82 is the euro sign without its last byte. Complete printable characters pass
    // unchanged.
    const Row rows[] = {
        {"plain text", "plain text"},
        {"line\nforged [error] line", "line\\nforged [error] line"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"tab\tcr\r", "tab\\tcr\\r"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x9b" "2J", "c1 \\u009b2J"},
        {"bad \xff\xfe utf8", "bad \\xff\\xfe utf8"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"Español, Tiếng Việt, 日本, €", "Español, Tiếng Việt, 日本, €"},
    };
    LogCapture logs;
    for (const Row& r : rows) {
        EXPECT_EQ(EscapeForLog(r.raw), r.shown) << r.shown;
        // The raw text goes in as an argument, which shows that the log escapes it without the
        // caller's help.
        Log::Warning("{0}", r.raw);
        EXPECT_EQ(logs.Lines().back().text, r.shown) << "every line is escaped on its way out";
    }
}

TEST(AssertDeathTest, AWiringMistakeStopsADebugBuildAtItsFileAndLine) {
#ifndef NDEBUG
    // The statement runs in a child process, and its error output is matched as a regular
    // expression, hence the escaped plus sign.
    EXPECT_DEATH(PROPBOX_ASSERT(1 + 1 == 3, "the builder names a child it never made"),
                 "CheckedNumberTest.cpp:[0-9]+: assertion `1 \\+ 1 == 3` failed: the builder names a child");
#else
    LogCapture logs;
    // Without debug checks the macro logs the failure and carries on, so the next line is reached.
    PROPBOX_ASSERT(false, "logged in a release build");
    EXPECT_TRUE(logs.Contains("failed: logged in a release build"));
#endif
    PROPBOX_ASSERT(true, "a condition that holds costs nothing");
}
