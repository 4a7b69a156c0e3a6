// Random use of the whole app under the sanitizers, one test per seed so that CTest runs them
// side by side. The longer runs, with the resident peak, are the soak benchmark.
#include <gtest/gtest.h>

#include <cstdio>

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
