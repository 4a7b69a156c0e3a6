// SoundLibraryTest.cpp — recipe files: bad entries are reported by file, entry and fault and
// skipped; blocks are found by their registered name, and a name is registered once.
#include "engine/audio/AudioLog.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundRecipes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// Has no length: the decaying envelope is what ends the sound. The NoWayToEnd case below shows the
// same kind of layer refused without one.
const char* kGood = R"({"layers": [{"wave": "sine", "freq": 440, "env": {"shape": "exp", "decay": 0.1}}]})";

// A block of this test: one short tone whose pitch and wave come from the entry.
synth::Recipe Chirp(const synth::BlockEntry& e) {
    synth::Recipe recipe;
    synth::Layer tone;
    tone.wave = e.Choice<synth::Wave>("wave", "sine", {{"sine", synth::Wave::Sine}, {"saw", synth::Wave::Saw}});
    // Limits first, then the default: 250 is taken as it is, 5 is reported as outside 100 to 4000,
    // and an entry without a pitch gets 1000.
    tone.freq = synth::Curve::Constant(e.Number("pitch", 100.0, 4000.0, 1000.0));
    // A constant tone has no end of its own, so the block fixes one; the entry cannot change it,
    // as length is not among the block's parameters.
    tone.length = 0.05;
    recipe.layers.push_back(tone);
    return recipe;
}
// Runs during static initialisation, so the block is known before the first test parses a file.
// The list names the parameters an entry may use, and has to match what Chirp reads: a "seed" is
// refused because it is not listed.
const bool kChirpRegistered = synth::RegisterSoundBlock("test-chirp", {{"pitch", "wave"}, &Chirp});

struct BadCase {
    const char* name;
    const char* entry;
    const char* message;  // what the report must say after "test.json: Bad: "
    // GoogleTest finds this by argument lookup and prints the JSON entry of a failing case instead
    // of the struct's raw bytes.
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.entry; }
};

class AudioBadRecipe : public ::testing::TestWithParam<BadCase> {};

TEST_P(AudioBadRecipe, IsReportedByFileEntryAndFaultAndSkipped) {
    // The faulty entry is set beside a good one in the same file, so the test also shows that a
    // fault costs its own entry and not its neighbour.
    const std::string text = std::string(R"({"sounds": {"Good": )") + kGood + R"(, "Bad": )" + GetParam().entry + "}}";
    const synth::ParsedSounds parsed = synth::ParseSoundFile(text, "test.json");
    ASSERT_EQ(parsed.errors.size(), 1u);
    // rfind with position 0 tests for a prefix, so a case need not spell out the tail of a report,
    // such as the list of permitted names.
    EXPECT_EQ(parsed.errors[0].rfind(std::string("test.json: Bad: ") + GetParam().message, 0), 0u) << parsed.errors[0];
    ASSERT_EQ(parsed.recipes.size(), 1u);
    EXPECT_EQ(parsed.recipes[0].name, "Good");
}

// Positions in the reports count from 0, so freq[1] is the second point, at 0.1 after 0.5. In the
// music cases, 2 bars do not go evenly into 3, and notes of 4 and 1 beats overrun a part of one
// bar. A loop without a length is reported for the sound, a plain layer without an end for the
// layer.
INSTANTIATE_TEST_SUITE_P(
    Faults, AudioBadRecipe,
    ::testing::Values(
        BadCase{"NotAnObject", R"("loud")", "expected an object"},
        BadCase{"UnknownWave", R"({"layers": [{"wave": "sawtooth"}]})", R"(layers[0].wave: "sawtooth" is not one of)"},
        BadCase{"MisspeltField", R"({"layers": [{"frq": 440, "length": 0.1}]})", R"(layers[0]: unknown field "frq")"},
        BadCase{"OutOfRange", R"({"length": -1, "layers": [{"wave": "sine"}]})", "length: -1 is outside"},
        BadCase{"WrongType", R"({"layers": [{"gain": "loud", "length": 0.1}]})", "layers[0].gain: expected a number"},
        BadCase{"NoWayToEnd", R"({"layers": [{"wave": "sine"}]})", R"(layers[0]: needs a "length")"},
        BadCase{"LoopWithoutLength", R"({"loop": true, "layers": [{"wave": "sine"}]})", R"(a loop needs a "length")"},
        BadCase{"CurveOutOfOrder", R"({"length": 1, "layers": [{"freq": [[0.5, 100], [0.1, 200]]}]})",
                "layers[0].freq[1]: points must be in time order"},
        BadCase{"FilterWithoutCutoff", R"({"length": 1, "layers": [{"filter": {"type": "lowpass"}}]})",
                R"(layers[0].filter: needs a "cutoff")"},
        BadCase{"UnknownPitch", R"({"layers": [{"notes": "C4:1 Q4:1"}]})", R"(layers[0].notes: "Q4:1": "Q4" is not a pitch)"},
        BadCase{"NoteWithoutLength", R"({"layers": [{"notes": "C4"}]})", R"(layers[0].notes: "C4": expected pitch:beats)"},
        BadCase{"PartDoesNotDivideTheLoop",
                R"({"music": {"bars": 3, "parts": [{"bars": 2, "voice": {}, "notes": "A4:1"}]}})",
                "music.parts[0].bars: 2 does not divide the loop's 3 bars"},
        BadCase{"NotesPastThePart", R"({"music": {"bars": 2, "parts": [{"bars": 1, "voice": {}, "notes": "A4:4 A4:1"}]}})",
                "music.parts[0]: its notes run past its 1 bars"},
        BadCase{"BadStep", R"({"music": {"parts": [{"voice": {}, "steps": "x.o."}]}})",
                "music.parts[0].steps: 'o' is not a step"},
        BadCase{"UnknownBlock", R"({"block": "railgun"})", R"(block: "railgun" is not one of)"},
        BadCase{"UnknownBlockParameter", R"({"block": "test-chirp", "seed": 3})",
                R"(unknown field "seed" for block "test-chirp")"},
        BadCase{"BadBlockParameter", R"({"block": "test-chirp", "pitch": 5})", "pitch: 5 is outside 100 to 4000"},
        BadCase{"BadBlockChoice", R"({"block": "test-chirp", "wave": "noise"})", R"(wave: "noise" is not one of saw, sine)"},
        BadCase{"NoVariantTable", R"({"variants": "saber", "layers": [{"length": 0.1}]})", R"(variants: no variant table "saber")"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioBadRecipe, VariantNamesNeedAnIdAndEachVariantIsItsOwnSound) {
    // Hum{id} becomes one sound per row, named by the row's id and not its position: Hum0 and
    // Hum7. Plain has no {id}, so its two variants would share a name; it is reported once and
    // yields no sound.
    const synth::ParsedSounds parsed = synth::ParseSoundFile(R"({
        "variants": {"v": [{"id": 0}, {"id": 7, "pitch": 2}]},
        "sounds": {"Hum{id}": {"variants": "v", "layers": [{"freq": 100, "length": 0.1}]},
                   "Plain": {"variants": "v", "layers": [{"length": 0.1}]}}})",
                                                             "test.json");
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors[0].rfind("test.json: Plain: variants: the sound's name needs an {id}", 0), 0u) << parsed.errors[0];
    ASSERT_EQ(parsed.recipes.size(), 2u);
    EXPECT_EQ(parsed.recipes[0].name, "Hum0");
    EXPECT_EQ(parsed.recipes[1].name, "Hum7");
    // The row's pitch multiplies the layer's frequency: 100 times 2.
    EXPECT_DOUBLE_EQ(parsed.recipes[1].layers[0].freq.First(), 200.0);
}

// Shared by the tests that install Capture, so they clear it before they start counting. Capture
// stores a copy of the text and does not keep the pointer it is given.
std::vector<std::string> logged;
void Capture(AudioLogLevel, const char* message) { logged.emplace_back(message); }

TEST(AudioSoundBlocks, ABlockIsReadThroughItsRegisteredParserAndExtraLayersAreAdded) {
    ASSERT_TRUE(kChirpRegistered);
    // "peak" and "layers" are accepted although the block lists just pitch and wave: they belong
    // to any sound, not to the block. The block's tone at 250 comes first, the entry's own layer
    // at 50 after it.
    const synth::ParsedSounds parsed = synth::ParseSoundFile(R"({"sounds": {
        "Chirp": {"block": "test-chirp", "pitch": 250, "peak": -3, "layers": [{"freq": 50, "length": 0.1}]}}})",
                                                             "test.json");
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    ASSERT_EQ(parsed.recipes.size(), 1u);
    const synth::Recipe& chirp = parsed.recipes[0];
    EXPECT_EQ(chirp.name, "Chirp");
    EXPECT_DOUBLE_EQ(chirp.peakDb, -3.0);
    ASSERT_EQ(chirp.layers.size(), 2u);
    EXPECT_DOUBLE_EQ(chirp.layers[0].freq.First(), 250.0);
    EXPECT_DOUBLE_EQ(chirp.layers[1].freq.First(), 50.0);
}

TEST(AudioSoundBlocks, ANameIsRegisteredOnceAndTheFirstBlockStays) {
    logged.clear();
    SetAudioLogHook(&Capture);
    auto silent = [](const synth::BlockEntry&) { return synth::Recipe{}; };
    // Three refusals, each with a log line: a name already taken, an empty name, and a missing
    // parser.
    EXPECT_FALSE(synth::RegisterSoundBlock("test-chirp", {{}, silent}));
    EXPECT_FALSE(synth::RegisterSoundBlock("", {{}, silent}));
    EXPECT_FALSE(synth::RegisterSoundBlock("test-nothing", {{}, nullptr}));
    // Removed before the assertions, because a failing ASSERT leaves the function at once and the
    // hook would stay installed for later tests.
    SetAudioLogHook(nullptr);
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("\"test-chirp\" is registered already"), std::string::npos) << logged[0];
    EXPECT_FALSE(synth::HasSoundBlock("test-nothing"));
    const synth::ParsedSounds parsed =
        synth::ParseSoundFile(R"({"sounds": {"Chirp": {"block": "test-chirp", "pitch": 300}}})", "test.json");
    ASSERT_EQ(parsed.recipes.size(), 1u);
    // Had the silent parser replaced the first, the recipe would have no layers, and at(0) would
    // throw instead of reading past the end.
    EXPECT_DOUBLE_EQ(parsed.recipes[0].layers.at(0).freq.First(), 300.0) << "the first parser still reads it";
}

class AudioSoundFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock count in the name keeps the folder apart from those of other tests and earlier
        // runs.
        folder = std::filesystem::temp_directory_path() /
                 ("propbox-sounds-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder);
        logged.clear();
        SetAudioLogHook(&Capture);
    }
    void TearDown() override {
        // The hook goes first, so nothing is captured any more while the folder is removed.
        SetAudioLogHook(nullptr);
        std::filesystem::remove_all(folder);
    }
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // folder is loaded.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    std::filesystem::path folder;
};

TEST_F(AudioSoundFolder, LoadsWhatItCanAndReportsTheRest) {
    // The prefixes a, b and c set the order of reading, which decides both the order of the
    // reports and which Good wins: b's is kept, c's is skipped.
    Write("a_broken.json", "{ \"sounds\": ");
    Write("b_sounds.json", std::string(R"({"sounds": {"Good": )") + kGood + R"(, "Bad": {"layers": []}}})");
    Write("c_again.json", std::string(R"({"sounds": {"Good": )") + kGood + R"(, "Other": )" + kGood + "}}");
    Write("notes.txt", "not a recipe");

    const SoundSet set = LoadSoundFolder(folder);
    // Good comes from b and Other from c: a duplicate loses its own entry, not the rest of its
    // file. The text file is passed over without a report.
    ASSERT_EQ(set.clips.size(), 2u);
    ASSERT_TRUE(set.Find("Good"));
    EXPECT_EQ(set.Find("Good")->name, "Good");
    EXPECT_TRUE(set.Find("Other"));
    EXPECT_FALSE(set.Find("Bad"));

    ASSERT_EQ(set.errors.size(), 3u);
    EXPECT_EQ(set.errors[0].rfind("a_broken.json: not valid JSON", 0), 0u) << set.errors[0];
    EXPECT_EQ(set.errors[1], "b_sounds.json: Bad: layers: expected a list of layers");
    EXPECT_EQ(set.errors[2], "c_again.json: Good: already defined in b_sounds.json (this one is skipped)");
    EXPECT_EQ(logged.size(), set.errors.size()) << "every report also goes to the audio log";
}

// Read without rendering, a folder's clips hold no samples until their file is prepared or
// they are first played; let go, they are made again the same, and only a file's own go.
TEST_F(AudioSoundFolder, AFilesSamplesAreMadeWhenPreparedOrFirstUsedAndLetGoAgain) {
    Write("gun.json", std::string(R"({"sounds": {"Shot": )") + kGood + R"(, "Reload": )" + kGood + "}}");
    Write("ui.json", std::string(R"({"sounds": {"Click": )") + kGood + "}}");
    const SoundSet eager = LoadSoundFolder(folder);
    // The last argument turns rendering off. The set loaded above renders at once and serves as
    // the reference for the samples made later.
    const SoundSet set = LoadSoundFolder(folder, 0, false);
    ASSERT_EQ(set.files.size(), 2u);
    ASSERT_EQ(set.files.at("gun.json").size(), 2u);
    EXPECT_EQ(set.HeldBytes(), 0u) << "nothing is made before it is wanted";

    // A file name the set does not know is passed over, and the known one is still prepared.
    set.Prepare({"gun.json", "absent.json"});
    EXPECT_TRUE(set.Find("Shot")->Held() && set.Find("Reload")->Held());
    EXPECT_FALSE(set.Find("Click")->Held()) << "another file's clip waits";
    EXPECT_EQ(*set.Find("Shot")->Samples16(), *eager.Find("Shot")->Samples16()) << "as a folder rendered at once";

    // Shared ownership: this pointer keeps the samples alive after the clip has dropped its own
    // reference.
    const AudioClip::PcmPtr playing = set.Find("Shot")->Samples16();   // a voice holds it
    // Shot and Reload use the same recipe and so are equally long. Release returns the bytes let
    // go: at 4800 samples a clip, for example, 2 * 4800 * 2 = 19200.
    EXPECT_EQ(set.Release({"gun.json"}), 2 * playing->size() * sizeof(int16_t));
    // Held asks without making anything, whereas Samples16 renders a clip that has no samples.
    // Held therefore has to be checked before the lines below that fetch them.
    EXPECT_FALSE(set.Find("Shot")->Held());
    EXPECT_EQ(playing->size(), eager.Find("Shot")->Samples16()->size()) << "what still sounds keeps its samples";
    EXPECT_EQ(set.Find("Shot")->Frames(), eager.Find("Shot")->Frames()) << "its length stays known";

    EXPECT_EQ(*set.Find("Click")->Samples16(), *eager.Find("Click")->Samples16()) << "made at its first use";
    // Compared with the samples from before the release: rendering the same recipe again must give
    // identical values, or a sound would change after memory was freed.
    EXPECT_EQ(*set.Find("Shot")->Samples16(), *playing) << "and again after it was let go";
    EXPECT_EQ(eager.Release({"gun.json"}), 2 * playing->size() * sizeof(int16_t)) << "rendered at once, let go alike";
}

TEST_F(AudioSoundFolder, MissingFolderIsReportedNotThrown) {
    const SoundSet set = LoadSoundFolder(folder / "absent");
    EXPECT_TRUE(set.clips.empty());
    // A folder that cannot be read gives an ordinary, empty set with one error, so a caller needs
    // no exception handling for it.
    ASSERT_EQ(set.errors.size(), 1u);
    EXPECT_NE(set.errors[0].find("cannot read the sound folder"), std::string::npos);
}

}  // namespace
}  // namespace engine
