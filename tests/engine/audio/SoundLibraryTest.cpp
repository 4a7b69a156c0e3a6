// SoundLibraryTest.cpp — recipe files: bad entries are reported by file, entry and fault and
// skipped; the app's own set renders every key, finished as the house sound rules ask.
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

const char* kGood = R"({"layers": [{"wave": "sine", "freq": 440, "env": {"shape": "exp", "decay": 0.1}}]})";

struct BadCase {
    const char* name;
    const char* entry;
    const char* message;  // what the report must say after "test.json: Bad: "
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.entry; }
};

class AudioBadRecipe : public ::testing::TestWithParam<BadCase> {};

TEST_P(AudioBadRecipe, IsReportedByFileEntryAndFaultAndSkipped) {
    const std::string text = std::string(R"({"sounds": {"Good": )") + kGood + R"(, "Bad": )" + GetParam().entry + "}}";
    const synth::ParsedSounds parsed = synth::ParseSoundFile(text, "test.json");
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors[0].rfind(std::string("test.json: Bad: ") + GetParam().message, 0), 0u) << parsed.errors[0];
    ASSERT_EQ(parsed.recipes.size(), 1u);
    EXPECT_EQ(parsed.recipes[0].name, "Good");
}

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
        BadCase{"BadBlockParameter", R"({"block": "firearm", "class": "laser"})", R"(class: "laser" is not one of)"},
        BadCase{"UnknownBlockParameter", R"({"block": "laser", "seed": 3})", R"(unknown field "seed" for block "laser")"},
        BadCase{"NoVariantTable", R"({"variants": "saber", "layers": [{"length": 0.1}]})", R"(variants: no variant table "saber")"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioBadRecipe, VariantNamesNeedAnIdAndEachVariantIsItsOwnSound) {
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
    EXPECT_DOUBLE_EQ(parsed.recipes[1].layers[0].freq.First(), 200.0);
}

std::vector<std::string> logged;
void Capture(AudioLogLevel, const char* message) { logged.emplace_back(message); }

class AudioSoundFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("propbox-sounds-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder);
        logged.clear();
        SetAudioLogHook(&Capture);
    }
    void TearDown() override {
        SetAudioLogHook(nullptr);
        std::filesystem::remove_all(folder);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    std::filesystem::path folder;
};

TEST_F(AudioSoundFolder, LoadsWhatItCanAndReportsTheRest) {
    Write("a_broken.json", "{ \"sounds\": ");
    Write("b_sounds.json", std::string(R"({"sounds": {"Good": )") + kGood + R"(, "Bad": {"layers": []}}})");
    Write("c_again.json", std::string(R"({"sounds": {"Good": )") + kGood + R"(, "Other": )" + kGood + "}}");
    Write("notes.txt", "not a recipe");

    const SoundSet set = LoadSoundFolder(folder);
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

TEST_F(AudioSoundFolder, MissingFolderIsReportedNotThrown) {
    const SoundSet set = LoadSoundFolder(folder / "absent");
    EXPECT_TRUE(set.clips.empty());
    ASSERT_EQ(set.errors.size(), 1u);
    EXPECT_NE(set.errors[0].find("cannot read the sound folder"), std::string::npos);
}

// The app's authored set, rendered once for the suite.
class AudioSoundSet : public ::testing::Test {
protected:
    static void SetUpTestSuite() { set = new SoundSet(LoadSoundFolder(PROPBOX_SOUNDS_DIR)); }
    static void TearDownTestSuite() {
        delete set;
        set = nullptr;
    }
    static bool IsLoop(const std::string& name) {
        return name == "BG_MUSIC" || name == "Flame" || name == "Stun" || name.ends_with("_Idle");
    }
    static SoundSet* set;
};

SoundSet* AudioSoundSet::set = nullptr;

TEST_F(AudioSoundSet, HasEveryKeyOfTheAppAndNoErrors) {
    std::vector<std::string> keys{"BG_MUSIC", "LOSE", "WIN", "CLICK", "ADS", "Hit", "ExplodeBottle", "ExplodeBoss",
                                  "Kill5", "HitBoss", "Empty", "Bomb_LOSE", "Bom_WIN", "Bomb_CLICK"};
    for (int id = 0; id <= 9; ++id) {
        for (const char* part : {"_Idle", "_Start", "_End", "_Swing"}) keys.push_back("Saber" + std::to_string(id) + part);
    }
    EXPECT_TRUE(set->errors.empty()) << set->errors.front();
    for (const std::string& key : keys) {
        const AudioClipPtr clip = set->Find(key);
        ASSERT_TRUE(clip) << key;
        EXPECT_EQ(clip->name, key);
        EXPECT_GT(clip->Frames(), 0);
    }
    EXPECT_NEAR(set->Find("CLICK")->Seconds(), 0.006, 0.0005);
}

TEST_F(AudioSoundSet, EffectsPeakAtMinusOneDbfsAndMusicSitsEighteenDbUnder) {
    for (const auto& [name, clip] : set->clips) {
        float peak = 0.0f;
        for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_NEAR(20.0 * std::log10(peak), name == "BG_MUSIC" ? -19.0 : -1.0, 0.01) << name;
    }
}

TEST_F(AudioSoundSet, OneShotsStartAndEndInSilence) {
    for (const auto& [name, clip] : set->clips) {
        if (IsLoop(name)) continue;
        EXPECT_EQ(clip->samples.front(), 0.0f) << name;
        EXPECT_EQ(clip->samples.back(), 0.0f) << name;
    }
}

// At the join of a loop the wave moves no more than it does anywhere near the join.
TEST_F(AudioSoundSet, LoopsWrapWithoutAClick) {
    int loops = 0;
    for (const auto& [name, clip] : set->clips) {
        if (!IsLoop(name)) continue;
        ++loops;
        const std::vector<float>& s = clip->samples;
        const size_t near = 240;  // 5 ms each side
        float step = 0.0f;
        for (size_t i = 1; i < near; ++i) step = std::max({step, std::fabs(s[i] - s[i - 1]), std::fabs(s[s.size() - i] - s[s.size() - i - 1])});
        EXPECT_LE(std::fabs(s.front() - s.back()), 1.5f * step) << name;
    }
    EXPECT_EQ(loops, 13);
}

TEST_F(AudioSoundSet, MusicIsAWholeNumberOfBarsOfAtLeastTwentySeconds) {
    std::ifstream in(std::string(PROPBOX_SOUNDS_DIR) + "/music.json");
    std::ostringstream text;
    text << in.rdbuf();
    const synth::ParsedSounds parsed = synth::ParseSoundFile(text.str(), "music.json");
    ASSERT_EQ(parsed.recipes.size(), 1u);
    const synth::Music& music = *parsed.recipes[0].music;
    EXPECT_GE(music.bpm, 100.0);
    EXPECT_LE(music.bpm, 120.0);
    const int64_t bar = std::llround(music.beatsPerBar * 60.0 / music.bpm * kAudioSampleRate);
    const AudioClipPtr clip = set->Find("BG_MUSIC");
    EXPECT_EQ(clip->Frames(), bar * music.bars);
    EXPECT_GE(clip->Seconds(), 20.0);
}

// The hum's fundamental, from the lag (50 to 300 Hz) at which the wave best matches itself.
double HumHz(const AudioClip& clip) {
    const std::vector<float>& s = clip.samples;
    const size_t window = 4800;
    size_t bestLag = 0;
    double best = -1e30;
    for (size_t lag = kAudioSampleRate / 300; lag <= kAudioSampleRate / 50; ++lag) {
        double sum = 0.0;
        for (size_t i = 0; i < window; ++i) sum += static_cast<double>(s[i]) * s[i + lag];
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    return static_cast<double>(kAudioSampleRate) / static_cast<double>(bestLag);
}

TEST_F(AudioSoundSet, EachSaberIdShiftsThePitch) {
    std::vector<double> hums;
    for (int id = 0; id <= 9; ++id) hums.push_back(HumHz(*set->Find("Saber" + std::to_string(id) + "_Idle")));
    EXPECT_NEAR(hums[0], 90.0, 1.0) << "the hum sits near 90 Hz";
    EXPECT_NEAR(hums[9] / hums[0], 1.35, 0.02);
    std::sort(hums.begin(), hums.end());
    EXPECT_EQ(std::adjacent_find(hums.begin(), hums.end()), hums.end()) << "no two ids hum alike";
}

}  // namespace
}  // namespace engine
