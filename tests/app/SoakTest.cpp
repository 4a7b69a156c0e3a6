// Random use of the whole app under the sanitizers, one test per seed so that CTest runs them
// side by side. The longer runs, with the resident peak, are the soak benchmark.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/sdl/TextureCache.h"
#include "tests/support/Soak.h"

namespace {

// A seed that once failed stays in the list, with what it found.
constexpr uint64_t kSeeds[] = {
    20261225,
    1,
    2,
    3,
    23,    // an interstitial's back continuation ran on the saber screen its scene had freed
    115,   // the bomb list's back continuation asked the bottle scene for the main menu
};
constexpr double kAppSeconds = 300;

class Soak : public ::testing::TestWithParam<uint64_t> {};

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

}  // namespace

TEST_P(Soak, RandomUseRunsCleanLogsNoFaultOfOursAndThePicturesKeepToTheirBudget) {
    testing_support::SoakPlan plan;
    plan.seconds = kAppSeconds;
    plan.seed = GetParam();
    plan.drawEvery = 4;
    const testing_support::SoakResult r = testing_support::RunSoak(plan);
    EXPECT_GT(r.frames, 60 * 60) << "the app ran at least a minute (a back key may end it)";
    EXPECT_TRUE(r.wiringErrors.empty()) << "error lines of our own:" << Lines(r.wiringErrors);
    EXPECT_GT(r.peakTextureBytes, 0u) << "frames were drawn";
    EXPECT_LE(r.peakTextureBytes, engine::TextureCache::kDefaultBudget * 5 / 4)
        << "the picture memory keeps to its budget (one frame may need a little more)";
    if (!r.outsideReports.empty()) std::printf("reports about the machine:%s\n", Lines(r.outsideReports).c_str());
    std::string seen;
    for (const std::string& page : r.seen) seen += " " + page;
    std::printf("seed %llu: %lld frames, %d taps on ad controls, %zu pages and scenes seen:%s\n",
                (unsigned long long)plan.seed, r.frames, r.adControlTaps, r.seen.size(), seen.c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::ValuesIn(kSeeds),
                         [](const ::testing::TestParamInfo<uint64_t>& seed) { return "seed" + std::to_string(seed.param); });

// The screen draws only what changed from one frame to the next. Over random use of the whole
// app (pages sliding, popups, guns firing, particles, weather, the jolt) every frame must be the
// one a whole redraw gives, to the bit.
TEST(SoakDrawing, EveryFrameDrawnOnlyWhereItChangedIsTheWholeRedrawToTheBit) {
    engine::SoftwareRenderer whole;
    whole.SetDamageTracking(false);
    long long frames = 0, differing = 0, firstBad = -1, changedPixels = 0, allPixels = 0;
    testing_support::SoakPlan plan;
    plan.seconds = 20;
    plan.seed = 777;
    plan.afterDraw = [&](engine::Engine& e, const engine::SoftwareRenderer& tracked) {
        whole.Draw(e);
        ++frames;
        const engine::Renderer::Stats& stats = tracked.GetRenderer()->LastFrame();
        changedPixels += stats.damagedPixels;
        allPixels += (long long)tracked.Width() * tracked.Height();
        if (whole.Width() != tracked.Width() || whole.Height() != tracked.Height() ||
            std::memcmp(whole.Pixels(), tracked.Pixels(), size_t(tracked.Width()) * size_t(tracked.Height()) * 4) != 0) {
            ++differing;
            if (firstBad < 0) firstBad = frames;
        }
    };
    testing_support::RunSoak(plan);
    EXPECT_GT(frames, 600);
    EXPECT_EQ(differing, 0) << "first at frame " << firstBad;
    EXPECT_LT(changedPixels, allPixels / 2) << "most pixels of most frames were left as they were";
}
