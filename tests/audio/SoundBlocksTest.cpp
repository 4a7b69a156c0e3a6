// SoundBlocksTest.cpp — the app's sound blocks and its authored set: block parameters are
// checked like any field, the blocks render exactly what they rendered before they moved into
// the app, and every key renders, finished as the house sound rules ask.
#include "audio/SoundRecipeBlocks.h"
#include "data/AssetFiles.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundRecipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

std::string SoundsDir() { return propbox::AssetFiles::Path("sounds"); }

// A file that cannot be opened gives an empty string here and no failure, so a wrong name shows up
// only in what the callers make of the empty text.
std::string ReadSoundFile(const std::string& name) {
    std::ifstream in(SoundsDir() + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One faulty sound and its report. The entry is the JSON object of a single sound. The message is
// matched as the start of the report only, so it may stop early, as "high: 3000 is outside 5000
// to" does before the upper limit.
struct BlockFault {
    const char* entry;
    const char* message;  // what the report must say after "test.json: Bad: "
};

TEST(SoundBlocks, BadParametersAreReportedByFieldAndTheSoundIsSkipped) {
    // Called here, in the checksum test and in the suite's set-up, since any of them may be the
    // first to run in a process. The call therefore has to bear being repeated.
    propbox::sounds::RegisterSoundBlocks();
    const BlockFault faults[] = {
        {R"({"block": "firearm", "class": "laser"})", R"(class: "laser" is not one of heavy, pistol, rifle, shotgun)"},
        {R"({"block": "laser", "seed": 3})", R"(unknown field "seed" for block "laser")"},
        {R"({"block": "reload", "clicks": 2.5})", "clicks: expected a whole number"},
        {R"({"block": "glass", "low": 5000, "high": 3000})", "high: 3000 is outside 5000 to"},
        {R"({"block": "stun", "loop": false, "length": 0.1})", "length: 0.1 is outside 0.2 to 30"},
        {R"({"block": "glass", "loop": true})", "loop: this block makes one-shots"},
        {R"({"block": "railgun"})", R"(block: "railgun" is not one of click, explosion, firearm, flame, glass, laser, reload, stun)"},
    };
    for (const BlockFault& fault : faults) {
        // The entry becomes the value of the one sound "Bad", and the two closing braces end
        // "sounds" and the root: {"sounds": {"Bad": {"block": "railgun"}}}.
        const std::string text = std::string(R"({"sounds": {"Bad": )") + fault.entry + "}}";
        const synth::ParsedSounds parsed = synth::ParseSoundFile(text, "test.json");
        // Exactly one report per fault, so a bad field must not set off follow-up errors. The
        // assert also guards the read of errors[0] on the next line.
        ASSERT_EQ(parsed.errors.size(), 1u) << fault.entry;
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(parsed.errors[0].rfind(std::string("test.json: Bad: ") + fault.message, 0), 0u) << parsed.errors[0];
        EXPECT_TRUE(parsed.recipes.empty()) << fault.entry;
    }
}

// FNV-1a over the bits of every sample of every sound in a file, in file order.
uint64_t Checksum(const std::string& file) {
    const synth::ParsedSounds parsed = synth::ParseSoundFile(ReadSoundFile(file), file);
    // The message after << is evaluated only when the check fails, that is when there is an error,
    // so front() is never asked of an empty list.
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    uint64_t hash = 1469598103934665603ull;
    for (const synth::Recipe& recipe : parsed.recipes) {
        for (float sample : synth::Synth::Render(recipe)) {
            uint32_t bits;
            // The bits are hashed, not the value, so even 0.0 against -0.0 changes the sum.
            std::memcpy(&bits, &sample, sizeof bits);
            // The bytes are taken from the lowest up by shifting, so the sum does not depend on
            // the byte order of the machine.
            for (int k = 0; k < 4; ++k) {
                hash ^= (bits >> (8 * k)) & 0xFFu;
                hash *= 1099511628211ull;
            }
        }
    }
    // One hash runs on through all the recipes. Reordering the sounds in a file, or adding one,
    // changes its sum even if every old sound still renders the same.
    return hash;
}

// The sums were taken from the blocks as the engine rendered them before they moved here, and
// taken again when the stun gun's and the explosions' levels were set against the gunshot.
TEST(SoundBlocks, TheBlockSoundsRenderBitForBitAsBefore) {
    propbox::sounds::RegisterSoundBlocks();
    EXPECT_EQ(Checksum("gun.json"), 0x41acc51e75ec6f35ull);   // with the shots and reloads of all 97 guns
    EXPECT_EQ(Checksum("bottle.json"), 0x192ae621fbb34aeeull);
    EXPECT_EQ(Checksum("timebomb.json"), 0xd4085ef69e1be90full);
}

// The app's authored set, rendered once for the suite.
class AudioSoundSet : public ::testing::Test {
protected:
    // The blocks have to be known before the folder is loaded, because the sound files name them.
    // The tests share the one set and should only read it, or the outcome would hang on their
    // order.
    static void SetUpTestSuite() {
        propbox::sounds::RegisterSoundBlocks();
        set = new SoundSet(LoadSoundFolder(SoundsDir()));
    }
    static void TearDownTestSuite() {
        delete set;
        set = nullptr;
    }
    // Decides by name alone which clips are held to the loop rules and which to the one-shot
    // rules. "_Idle" covers the saber hums and the stun gun crackles. A new looping sound under
    // another kind of name must be added here, or it will be checked for silence at both ends.
    static bool IsLoop(const std::string& name) {
        return name == "BG_MUSIC" || name == "Flame" || name == "Stun" || name.ends_with("_Idle");
    }
    static SoundSet* set;
};

SoundSet* AudioSoundSet::set = nullptr;

TEST_F(AudioSoundSet, HasEveryKeyOfTheAppAndNoErrors) {
    // The keys are looked up exactly as spelled here, "Bom_WIN" included. With four parts for each
    // of the saber ids 0 to 9 the list comes to 14 + 40 = 54 keys.
    std::vector<std::string> keys{"BG_MUSIC", "LOSE", "WIN", "CLICK", "ADS", "Hit", "ExplodeBottle", "ExplodeBoss",
                                  "Kill5", "HitBoss", "Empty", "Bomb_LOSE", "Bom_WIN", "Bomb_CLICK"};
    for (int id = 0; id <= 9; ++id) {
        for (const char* part : {"_Idle", "_Start", "_End", "_Swing"}) keys.push_back("Saber" + std::to_string(id) + part);
    }
    EXPECT_TRUE(set->errors.empty()) << set->errors.front();
    for (const std::string& key : keys) {
        const AudioClipPtr clip = set->Find(key);
        // A missing key ends the test here, because the next lines read through the pointer.
        ASSERT_TRUE(clip) << key;
        EXPECT_EQ(clip->name, key);
        EXPECT_GT(clip->Frames(), 0);
    }
    EXPECT_NEAR(set->Find("CLICK")->Seconds(), 0.006, 0.0005);
}

TEST_F(AudioSoundSet, EffectsPeakAtMostAtMinusOneDbfsAndMusicSitsEighteenDbUnder) {
    for (const auto& [name, clip] : set->clips) {
        float peak = 0.0f;
        // The peak counts both signs. As 20 log10 of the peak, -1 dB is a sample value of about
        // 0.891 and the music's -19 dB about 0.112. The hundredth of a dB left in both checks is
        // for rounding. A wholly silent effect would pass, as its level comes out as minus
        // infinity.
        for (float s : clip->Samples()) peak = std::max(peak, std::fabs(s));
        if (name == "BG_MUSIC") EXPECT_NEAR(20.0 * std::log10(peak), -19.0, 0.01);
        else EXPECT_LE(20.0 * std::log10(peak), -0.99) << name;
    }
}

// Loudness in dB of a 0.1 s window (RMS), the loudest and the quietest of a clip.
struct Loudness {
    double loudest = -200, quietest = 0;
};
Loudness Measure(const AudioClip& clip) {
    const std::vector<float>& s = clip.Samples();
    // A tenth of a second is 4800 samples at 48 kHz. The window moves on by a tenth of itself, 480
    // samples, so a short peak is not missed by falling across two windows.
    const size_t window = kAudioSampleRate / 10;
    Loudness out;
    // Starts above any level a clip can have, so the first window always replaces it.
    out.quietest = 200;
    // The max lets a clip shorter than the window still have one pass. Its energy is then spread
    // over the full window: a 6 ms click of 288 samples reads about 12 dB below its own average.
    // At the other end, a rest too short for one more full window is left out: of 5000 samples
    // only the first 4800 count.
    for (size_t i = 0; i + window <= std::max(s.size(), window); i += window / 10) {
        double energy = 0;
        for (size_t k = i; k < std::min(s.size(), i + window); ++k) energy += double(s[k]) * s[k];
        // The floor keeps the logarithm from zero and puts silence at -200 dB, the value the
        // loudest level starts from.
        const double db = 10 * std::log10(std::max(energy / double(window), 1e-20));
        out.loudest = std::max(out.loudest, db);
        out.quietest = std::min(out.quietest, db);
    }
    return out;
}

// The reference level: the gunshot, taken as the median loudest moment of every gun's shot.
double GunshotDb(const SoundSet& set) {
    std::vector<double> shots;
    for (const auto& [name, clip] : set.clips)
        if (name.starts_with("Shot_")) shots.push_back(Measure(*clip).loudest);
    // The middle element is the median only once the list is sorted. With 97 shots it is index 48,
    // with 48 on either side; for an even count it is the upper of the two middle ones. A median
    // keeps one odd gun from shifting the reference for every prop.
    std::sort(shots.begin(), shots.end());
    return shots.empty() ? 0 : shots[shots.size() / 2];
}

TEST_F(AudioSoundSet, EachPropsLoudestMomentSitsWithinThreeDbOfTheGunshotAndTheExplosionTopsItsBomb) {
    const double reference = GunshotDb(*set);
    ASSERT_GT(reference, -30) << "the guns' shots sound";
    int checked = 0;
    // Takes the loudest moment over all clips of a prop, so a quiet start or end is no fault as
    // long as one of them comes near the gunshot. The ASSERT inside leaves only this lambda, not
    // the test, and does so before the count goes up.
    auto near = [&](const std::string& prop, const std::vector<std::string>& names) {
        double loudest = -200;
        for (const std::string& n : names) {
            const AudioClipPtr clip = set->Find(n);
            ASSERT_TRUE(clip) << n;
            loudest = std::max(loudest, Measure(*clip).loudest);
        }
        EXPECT_NEAR(loudest, reference, 3.0) << prop << " against the gunshot";
        ++checked;
    };
    for (int id = 0; id <= 13; ++id) {
        const std::string s = "Saber" + std::to_string(id);
        near(s, {s + "_Idle", s + "_Start", s + "_End", s + "_Swing"});
    }
    near("the stun gun", {"Stun"});
    for (int id = 1; id <= 8; ++id) near("stun gun " + std::to_string(id), {"StunGun" + std::to_string(id) + "_Idle"});
    near("the bomb's explosion", {"Bomb_LOSE"});
    for (int id = 0; id <= 6; ++id) {
        const std::string b = "Bomb" + std::to_string(id);
        near(b + " exploding", {b + "_Explode"});
        // Every bomb is measured against its own blast, but the Bomb_ clips are shared, so in
        // effect they must stay below the quietest of the seven explosions.
        const double blast = Measure(*set->Find(b + "_Explode")).loudest;
        for (const std::string& other : {b + "_Tick", b + "_FastTick", std::string("Bomb_Arm"), std::string("Bomb_Button"),
                                         std::string("Bomb_CLICK"), std::string("Bomb_Glass")})
            EXPECT_LT(Measure(*set->Find(other)).loudest, blast) << other << " is quieter than " << b << "'s explosion";
    }
    for (int g = 0; g < 5; ++g) near("a bottle breaking", {"Glass_" + std::to_string(g)});
    near("the bottle shooter's break", {"ExplodeBottle"});
    // Sabers, stun guns (the plain one and eight numbered), the shared explosion, the bombs, the
    // glass and the bottle shooter's break: 37 in all. The sum falls short if a call returned
    // early, and it has to be raised along with any prop added above.
    EXPECT_EQ(checked, 14 + 9 + 1 + 7 + 5 + 1);
}

TEST_F(AudioSoundSet, ASaberHumSwellsByAtMostThreeDb) {
    for (int id = 0; id <= 13; ++id) {
        // The 0.1 s window spans about nine cycles of a 90 Hz hum, so the wave itself hardly shows
        // in the level and what is left is the slow swell.
        const Loudness hum = Measure(*set->Find("Saber" + std::to_string(id) + "_Idle"));
        EXPECT_LE(hum.loudest - hum.quietest, 3.0) << "saber " << id;
    }
}

// The busiest moments of the app, mixed as the device would pull them: nothing reaches full
// scale, nothing is clipped, and the limiter does not smother the mix.
TEST_F(AudioSoundSet, TheBusiestMixesKeepHeadroom) {
    struct Cue {
        const char* clip;
        // The k-th repeat starts at at + k * every. The Minigun's {0, 0.05, 60} fires from 0 to
        // 2.95 s, and the saber's swing {0.5, 0.3, 8} comes last at 2.6 s.
        double at, every = 0;   // seconds; every 0: once
        int times = 1;
        bool loop = false;
    };
    struct Scene {
        const char* name;
        std::vector<Cue> cues;
        double seconds;
    } scenes[] = {
        {"the Minigun on automatic fire with its effects",
         {{"Shot_MINIGUN", 0, 0.05, 60}, {"Kill5", 0.5}, {"Hit", 0.2, 0.3, 8}, {"Reload_MINIGUN", 2.9}, {"BG_MUSIC", 0, 0, 1, true}}, 3.5},
        {"a lit saber swinging",
         {{"Saber0_Start", 0}, {"Saber0_Idle", 0.3, 0, 1, true}, {"Saber0_Swing", 0.5, 0.3, 8}, {"BG_MUSIC", 0, 0, 1, true}}, 3.0},
        {"an explosion with the glass",
         {{"Bomb0_FastTick", 0, 0.1, 5}, {"Bomb0_Explode", 0.5}, {"Bomb_LOSE", 0.5}, {"Bomb_Glass", 0.6}, {"Bomb_Arm", 0.45},
          {"BG_MUSIC", 0, 0, 1, true}}, 3.5},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        Mixer mixer;
        std::vector<VoiceId> loops;
        // Start time in samples, then the clip and whether it loops.
        std::vector<std::pair<int64_t, std::pair<AudioClipPtr, bool>>> starts;
        for (const Cue& c : scene.cues) {
            AudioClipPtr clip = set->Find(c.clip);
            ASSERT_TRUE(clip) << c.clip;
            for (int k = 0; k < c.times; ++k) starts.push_back({int64_t((c.at + k * c.every) * kAudioSampleRate), {clip, c.loop}});
        }
        // The mixing loop walks this list once with a single index, so it has to be in order of
        // time. Only the time is compared; cues that start together may come in either order.
        std::sort(starts.begin(), starts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // All one-shots go through this one voice, while each loop gets a voice of its own below,
        // because looping is set for the voice as a whole.
        const VoiceId shots = mixer.CreateVoice();
        std::vector<float> out(size_t(scene.seconds * kAudioSampleRate)), block(Mixer::kBlockFrames);
        size_t next = 0;
        for (size_t done = 0; done < out.size(); done += block.size()) {
            // Cues start only between blocks: each begins with the first block whose first sample
            // is at or after its time, so up to one block late. The loop takes every cue that is
            // due, so several can start in the same block.
            for (; next < starts.size() && starts[next].first <= int64_t(done); ++next) {
                auto [clip, loop] = starts[next].second;
                if (loop) {
                    loops.push_back(mixer.CreateVoice());
                    mixer.SetLoop(loops.back(), true);
                    mixer.Play(loops.back(), clip);
                } else {
                    mixer.PlayOneShot(shots, clip);
                }
            }
            // The last block is cut to what is left, so that the mixer does not write past the end
            // of out.
            const int n = int(std::min(block.size(), out.size() - done));
            mixer.Mix(out.data() + done, n);
        }
        float peak = 0;
        int clipped = 0;
        for (float v : out) {
            peak = std::max(peak, std::fabs(v));
            // The comparison adds 0 or 1, so on a failure the count tells how many samples were at
            // full scale, where the peak alone tells only that one was.
            clipped += std::fabs(v) >= 0.999f;
        }
        EXPECT_LT(peak, 0.98f) << "headroom kept";
        EXPECT_EQ(clipped, 0);
        EXPECT_GT(peak, 0.3f) << "and the moment still sounds loud";
    }
}

TEST_F(AudioSoundSet, OneShotsStartAndEndInSilence) {
    for (const auto& [name, clip] : set->clips) {
        if (IsLoop(name)) continue;
        // Compared exactly and not within a tolerance: the first and last samples must be true
        // zeros, so that a clip meets the silence around it without a step.
        EXPECT_EQ(clip->Samples().front(), 0.0f) << name;
        EXPECT_EQ(clip->Samples().back(), 0.0f) << name;
    }
}

// At the join of a loop the wave moves no more than it does anywhere near the join.
TEST_F(AudioSoundSet, LoopsWrapWithoutAClick) {
    int loops = 0;
    for (const auto& [name, clip] : set->clips) {
        if (!IsLoop(name)) continue;
        ++loops;
        const std::vector<float>& s = clip->Samples();
        const size_t near = 240;  // 5 ms each side
        float step = 0.0f;
        // Finds the largest step between neighbouring samples in the first and in the last 240.
        // The step from the last sample back to the first may be at most half as large again: with
        // 0.02 as the largest, a join of 0.03 still passes. A loud, fast wave is thus allowed a
        // larger step than a soft one.
        for (size_t i = 1; i < near; ++i) step = std::max({step, std::fabs(s[i] - s[i - 1]), std::fabs(s[s.size() - i] - s[s.size() - i - 1])});
        EXPECT_LE(std::fabs(s.front() - s.back()), 1.5f * step) << name;
    }
    EXPECT_EQ(loops, 25);   // the music, the flame, the stun gun, fourteen saber hums and eight stun gun crackles
}

TEST_F(AudioSoundSet, MusicIsAWholeNumberOfBarsOfAtLeastTwentySeconds) {
    std::ifstream in(SoundsDir() + "/music.json");
    std::ostringstream text;
    text << in.rdbuf();
    const synth::ParsedSounds parsed = synth::ParseSoundFile(text.str(), "music.json");
    ASSERT_EQ(parsed.recipes.size(), 1u);
    const synth::Music& music = *parsed.recipes[0].music;
    EXPECT_GE(music.bpm, 100.0);
    EXPECT_LE(music.bpm, 120.0);
    // The bar is rounded to whole samples before it is multiplied, so every bar has the same
    // length. Four beats at 120 bpm are 2 s or 96000 samples. At 110 bpm a bar is 104727 samples
    // and eight bars 837816, where rounding only the total would give 837818.
    const int64_t bar = std::llround(music.beatsPerBar * 60.0 / music.bpm * kAudioSampleRate);
    const AudioClipPtr clip = set->Find("BG_MUSIC");
    EXPECT_EQ(clip->Frames(), bar * music.bars);
    EXPECT_GE(clip->Seconds(), 20.0);
}

// The hum's fundamental, from the lag (50 to 300 Hz) at which the wave best matches itself.
double HumHz(const AudioClip& clip) {
    // The clip needs at least 5760 samples, the window of 4800 plus the longest lag of 960,
    // because the sum below reads s[i + lag] without a bounds check.
    const std::vector<float>& s = clip.Samples();
    const size_t window = 4800;
    size_t bestLag = 0;
    double best = -1e30;
    for (size_t lag = kAudioSampleRate / 300; lag <= kAudioSampleRate / 50; ++lag) {
        double sum = 0.0;
        for (size_t i = 0; i < window; ++i) sum += static_cast<double>(s[i]) * s[i + lag];
        // The strict comparison keeps the shorter lag on a tie, and so the higher pitch.
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    // Lags are whole samples, so the result comes in steps: near 90 Hz a lag of 533 gives 90.06 Hz
    // and 534 gives 89.89 Hz.
    return static_cast<double>(kAudioSampleRate) / static_cast<double>(bestLag);
}

TEST_F(AudioSoundSet, EachSaberIdShiftsThePitch) {
    std::vector<double> hums;
    for (int id = 0; id <= 9; ++id) hums.push_back(HumHz(*set->Find("Saber" + std::to_string(id) + "_Idle")));
    // These two checks go by id and must come before the sort, which loses the link between
    // position and id. A ratio of 1.35 puts saber 9 at about 121.5 Hz.
    EXPECT_NEAR(hums[0], 90.0, 1.0) << "the hum sits near 90 Hz";
    EXPECT_NEAR(hums[9] / hums[0], 1.35, 0.02);
    std::sort(hums.begin(), hums.end());
    // Sorting brings equal pitches side by side. Exact equality works here because each pitch is
    // the sample rate over a whole lag, so two hums are equal just when their best lags are the
    // same.
    EXPECT_EQ(std::adjacent_find(hums.begin(), hums.end()), hums.end()) << "no two ids hum alike";
}

}  // namespace
}  // namespace engine
