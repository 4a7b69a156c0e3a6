// SynthTest.cpp — recipes render what they describe: pitch, filtering, envelopes, finishing
// (peak, silent edges, loop seams) and music loops that are whole bars with wrapped tails.
#include "engine/audio/SoundRecipes.h"
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine::synth {
namespace {

// Renders one sound given as the JSON of a recipe entry.
std::vector<float> RenderEntry(const std::string& entry) {
    // Wraps the entry as the only sound of a file, so each test goes through the real parser
    // before rendering.
    const ParsedSounds parsed = ParseSoundFile(R"({"sounds": {"x": )" + entry + "}}", "test.json");
    // The streamed errors.front() is evaluated only when the expectation fails, and then the list
    // has at least one entry.
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    // A failed expectation is recorded but does not leave the function, so this return keeps
    // front() off an empty recipe list.
    if (parsed.recipes.size() != 1) return {};
    return Synth::Render(parsed.recipes.front());
}

// Counts a negative sample followed by one at or above zero, so a plain wave gives one per cycle
// and a landing on exactly zero is not counted twice. The loop starts at 1 or later because it
// reads s[i - 1]; a wave that starts at zero therefore loses its first rise.
int RisingCrossings(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int count = 0;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, s.size()); ++i) count += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return count;
}

// Largest absolute sample in [from, to), with the end clamped to the sound's length. An empty
// range gives 0, so a check for silence also needs a check that the sound is long enough.
float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

struct PitchCase {
    const char* wave;
    int hz;
    // GoogleTest finds this by argument-dependent lookup and prints the case readably in failures,
    // for example "sine 1000 Hz".
    friend void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.wave << " " << c.hz << " Hz"; }
};

class AudioSynthPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(AudioSynthPitch, OscillatorCompletesItsCyclesPerSecond) {
    const PitchCase& c = GetParam();
    const std::vector<float> s = RenderEntry(R"({"length": 1, "layers": [{"wave": ")" + std::string(c.wave) +
                                             R"(", "freq": )" + std::to_string(c.hz) + "}]}");
    // One second at 48000 samples a second. With exactly one second, the crossing count below is
    // the frequency in Hz.
    ASSERT_EQ(s.size(), 48000u);
    EXPECT_NEAR(RisingCrossings(s), c.hz, 1);
    // Minus 1 dBFS is 10^(-1/20), about 0.891 of full scale.
    EXPECT_NEAR(Peak(s, 0, s.size()), std::pow(10.0f, -1.0f / 20.0f), 1e-4f) << "normalised to -1 dBFS";
}

// The generated test names must be unique and alphanumeric; sine and saw appear twice, so the
// frequency is part of the name (sine1000, sine90).
INSTANTIATE_TEST_SUITE_P(Waves, AudioSynthPitch,
                         ::testing::Values(PitchCase{"sine", 1000}, PitchCase{"sine", 90}, PitchCase{"square", 250},
                                           PitchCase{"saw", 250}, PitchCase{"triangle", 250}, PitchCase{"saw", 5000}),
                         [](const auto& info) { return std::string(info.param.wave) + std::to_string(info.param.hz); });

TEST(AudioSynth, PitchSweepsAndNotesMoveThePitch) {
    const std::vector<float> sweep = RenderEntry(R"({"length": 0.4, "layers": [{"wave": "sine", "freq": [2000, 300]}]})");
    // Both windows are 4800 samples, the first and last tenth of a second of 19200, so their
    // counts compare directly without converting to Hz.
    EXPECT_GT(RisingCrossings(sweep, 0, 4800), 3 * RisingCrossings(sweep, 14400, 19200)) << "falls from 2 kHz to 300 Hz";

    const std::vector<float> notes = RenderEntry(R"({"layers": [{"wave": "sine", "notes": "A4:0.5 A5:0.5"}]})");
    // Each window is 19200 samples, or 0.4 s, and keeps 50 ms away from the note's edges at
    // samples 0, 24000 and 48000. That makes 176 cycles of A4 here and 352 of A5 below.
    EXPECT_NEAR(RisingCrossings(notes, 2400, 21600), 0.4 * 440, 2);
    EXPECT_NEAR(RisingCrossings(notes, 26400, 45600), 0.4 * 880, 2);
}

// Rising zero crossings per second of filtered white noise track the RMS frequency of the
// passband (Rice): about 0.58 B for a band B wide, pulled up by skirts that fall slowly.
struct FilterCase {
    const char* name;
    // A JSON object for one filter or an array for a chain; it is pasted in unquoted as the value
    // of "filter".
    const char* filter;
    int lowest;
    int highest;
    friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.filter; }
};

class AudioSynthFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(AudioSynthFilter, ShapesNoiseIntoItsBand) {
    const std::vector<float> s = RenderEntry(R"({"length": 1, "layers": [{"wave": "noise", "filter": )" +
                                             std::string(GetParam().filter) + "}]}");
    // The sound lasts one second, so the count is already a rate. Raw white noise rises through
    // zero on average once in four samples, 12000 times a second, which is the floor set for the
    // high-pass case; the low-pass at 400 should come near 0.58 × 400 = 232.
    const int rate = RisingCrossings(s);
    EXPECT_GE(rate, GetParam().lowest);
    EXPECT_LE(rate, GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(
    Types, AudioSynthFilter,
    ::testing::Values(FilterCase{"LowPass", R"({"type": "lowpass", "cutoff": 400})", 150, 500},
                      FilterCase{"HighPass", R"({"type": "highpass", "cutoff": 8000})", 12000, 18000},
                      FilterCase{"BandPass", R"({"type": "bandpass", "cutoff": 2000, "q": 5})", 2000, 3200},
                      FilterCase{"OnePoleLowPass", R"({"type": "lowpass", "cutoff": 400, "poles": 1})", 500, 4000},
                      FilterCase{"HighThenLowPass", R"([{"type": "highpass", "cutoff": 1000}, {"type": "lowpass", "cutoff": 1000}])", 1000, 2000}),
    [](const auto& info) { return std::string(info.param.name); });

struct EnvelopeCase {
    const char* name;
    const char* env;
    // Must lie at least 24 samples inside the sound: the test subtracts 24 from an unsigned index,
    // which would wrap near zero.
    double seconds;
    float level;  // relative to the loudest moment
    friend void PrintTo(const EnvelopeCase& c, std::ostream* os) { *os << c.env << " at " << c.seconds << " s"; }
};

class AudioSynthEnvelope : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(AudioSynthEnvelope, SetsTheLevelOverTime) {
    const EnvelopeCase& c = GetParam();
    // A fade of 0 leaves the envelope as the only thing that shapes the level.
    const std::vector<float> s =
        RenderEntry(R"({"length": 1, "fade": 0, "layers": [{"wave": "sine", "freq": 1000, "env": )" + std::string(c.env) + "}]}");
    const size_t at = static_cast<size_t>(c.seconds * 48000);
    // At 1000 Hz a cycle is 48 samples, so 24 on either side spans one whole cycle and catches its
    // crest wherever the phase stands. Dividing by the overall peak cancels the normalisation.
    EXPECT_NEAR(Peak(s, at - 24, at + 24) / Peak(s, 0, s.size()), c.level, 0.03f);
}

// Expected levels follow from the shapes. A 0.2 s attack is halfway up at 0.1 s; a 0.2 s release
// at the end of a 1 s sound starts at 0.8 s, so at 0.9 s it has halved the sustain from 0.5 to
// 0.25; 60 dB over 0.5 s is 30 dB at 0.25 s, or 10^(-30/20) = 0.0316.
INSTANTIATE_TEST_SUITE_P(
    Shapes, AudioSynthEnvelope,
    ::testing::Values(
        EnvelopeCase{"AdsrAttack", R"({"shape": "adsr", "attack": 0.2, "decay": 0.1, "sustain": 0.5})", 0.1, 0.5f},
        EnvelopeCase{"AdsrSustain", R"({"shape": "adsr", "attack": 0.2, "decay": 0.1, "sustain": 0.5})", 0.6, 0.5f},
        EnvelopeCase{"AdsrRelease", R"({"shape": "adsr", "attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.2})", 0.9, 0.25f},
        EnvelopeCase{"ExpFalls60DbOverItsDecay", R"({"shape": "exp", "attack": 0.0, "decay": 0.5})", 0.25, 0.0316f},
        EnvelopeCase{"Flat", R"({"shape": "flat", "attack": 0.0})", 0.5, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioSynth, OneShotEdgesAreSilentAndFadeInOverTwoMilliseconds) {
    // With no attack in the envelope, the quiet start can only come from the finishing step.
    const std::vector<float> s = RenderEntry(R"({"length": 0.1, "layers": [{"wave": "square", "freq": 100, "env": {"attack": 0}}]})");
    ASSERT_EQ(s.size(), 4800u);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    // 24 samples are 0.5 ms, a quarter of the fade, and well inside the square's first half cycle
    // of 240 samples.
    EXPECT_LT(Peak(s, 0, 24), 0.3f) << "a full-scale square only reaches full level after 2 ms";
}

TEST(AudioSynth, LoopIsCutAtZeroCrossingsAndWrapsSeamlessly) {
    // 100 Hz and 101 Hz repeat together once a second. Asked for 1.003 s, the cut moves to the
    // crossing where the two match again: exactly one second.
    const std::vector<float> s = RenderEntry(
        R"({"loop": true, "length": 1.003, "layers": [{"wave": "sine", "freq": 100}, {"wave": "sine", "freq": 101}]})");
    // The requested 1.003 s would have been 48144 samples.
    ASSERT_EQ(s.size(), 48000u);
    // Near a crossing the summed wave moves about 0.891 × 2π × 100.5 / 48000 = 0.012 per sample,
    // so an end one sample away from zero still passes.
    EXPECT_LT(std::fabs(s.front()), 0.02f);
    EXPECT_LT(std::fabs(s.back()), 0.02f);
    // Played twice in a row, the join looks like any other stretch of the wave.
    float step = 0.0f;
    // The steepest step inside the sound is the yardstick: a jump from last sample to first that
    // exceeds it would be heard as a click.
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), step);
    EXPECT_GT(s[1], s.front()) << "rising through zero, as the end left it";
}

TEST(AudioSynth, MusicIsWholeBarsAndItsTailsWrapIntoTheHead) {
    // 120 bpm, two bars of 4/4: exactly 4 s. A note in the last beat rings past the end.
    const std::vector<float> s = RenderEntry(R"({"music": {"bpm": 120, "bars": 2, "parts": [
        {"bars": 2, "voice": {"wave": "sine", "freq": 440, "env": {"shape": "exp", "decay": 2, "release": 0.5}},
         "notes": "-:7.5 A4:0.5"},
        {"bars": 1, "steps": "x...............", "voice": {"wave": "sine", "freq": 60, "env": {"shape": "exp", "decay": 0.1}}}]}})");
    // A beat is 0.5 s, so a bar is 2 s or 96000 samples. The ringing tail must not lengthen the
    // result.
    ASSERT_EQ(s.size(), 2u * 96000u);
    // The note starts after 7.5 beats, at 3.75 s, and ends at 4 s; its 0.5 s release then covers
    // samples 0 to 24000 of the head.
    EXPECT_GT(Peak(s, 4800, 20000), 0.05f) << "the tail of the last note sounds at the head, after the kick";
    // The window opens after that release has ended and closes before the second bar at 96000. The
    // comparison is exact, so even a faint leftover fails.
    EXPECT_EQ(Peak(s, 30000, 90000), 0.0f) << "and nothing plays in between";
    float step = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), step);
}

TEST(AudioSynth, VariantsShiftPitchAndKeepLoopsWhole) {
    Recipe recipe;
    recipe.loop = true;
    recipe.length = 1.0;
    Layer hum;
    hum.freq = Curve::Constant(100.0);
    hum.filters.push_back(Filter{Filter::Type::LowPass, Curve::Constant(1000.0), 0.707, false});
    recipe.layers.push_back(hum);
    Synth::ApplyVariant(recipe, Variant{"3", 1.25, 2.0, 0.5});
    EXPECT_DOUBLE_EQ(recipe.layers[0].freq.First(), 125.0);
    EXPECT_DOUBLE_EQ(recipe.layers[0].filters[0].cutoff.First(), 2000.0);
    EXPECT_DOUBLE_EQ(recipe.layers[0].drive, 0.5);
    // Length is divided by the pitch factor: 1.0 / 1.25 = 0.8. The loop held 100 × 1.0 = 100
    // cycles and still holds 125 × 0.8 = 100, so its ends keep meeting at the same phase.
    EXPECT_DOUBLE_EQ(recipe.length, 0.8) << "80 cycles of 100 Hz stay 80 cycles at 125 Hz";
}

TEST(AudioSynth, PitchNames) {
    EXPECT_DOUBLE_EQ(PitchFromName("A4"), 440.0);
    // Nine semitones below A4: 440 × 2^(-9/12).
    EXPECT_NEAR(PitchFromName("C4"), 261.626, 1e-3);
    EXPECT_DOUBLE_EQ(PitchFromName("C#4"), PitchFromName("Db4"));
    // Here the minus belongs to the octave: five octaves below A4 is 440 / 32.
    EXPECT_DOUBLE_EQ(PitchFromName("A-1"), 13.75);
    EXPECT_DOUBLE_EQ(PitchFromName("123.5"), 123.5);
    // Zero is the answer for text that is no pitch. The minus in "-3" has no note letter before
    // it, so that is a negative frequency and refused.
    for (const char* bad : {"", "H4", "A", "A4x", "#4", "-3"}) EXPECT_EQ(PitchFromName(bad), 0.0) << bad;
}

}  // namespace
}  // namespace engine::synth
