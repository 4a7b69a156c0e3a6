#include <cstring>

#include "engine/sdl/TextureCache.h"
#include "tests/support/Soak.h"
#include "tests/support/TestWorld.h"

namespace {
class Soak : public testing_support::TestWorld {};
}  // namespace

// The long run, with the resident peak, is the soak benchmark; this one keeps the path honest
// under the sanitizers.
TEST_F(Soak, HalfAMinuteOfRandomUseRunsCleanAndThePicturesKeepToTheirBudget) {
    const testing_support::SoakResult r = testing_support::RunSoak(E(), 30, 20261225);
    EXPECT_GT(r.frames, 60 * 20) << "the app ran most of the half minute (a back key may end it)";
    EXPECT_GT(r.peakTextureBytes, 0u) << "frames were drawn";
    EXPECT_LE(r.peakTextureBytes, engine::TextureCache::kDefaultBudget * 5 / 4)
        << "the picture memory keeps to its budget (one frame may need a little more)";
}

// The screen draws only what changed from one frame to the next. Over random use of the whole
// app (pages sliding, popups, guns firing, particles, weather, the jolt) every frame must be the
// one a whole redraw gives, to the bit.
TEST_F(Soak, EveryFrameDrawnOnlyWhereItChangedIsTheWholeRedrawToTheBit) {
    engine::SoftwareRenderer whole;
    whole.SetDamageTracking(false);
    long long frames = 0, differing = 0, firstBad = -1, changedPixels = 0, allPixels = 0;
    testing_support::RunSoak(E(), 20, 777, [&](const engine::SoftwareRenderer& tracked) {
        whole.Draw(E());
        ++frames;
        const engine::Renderer::Stats& stats = tracked.GetRenderer()->LastFrame();
        changedPixels += stats.damagedPixels;
        allPixels += (long long)tracked.Width() * tracked.Height();
        if (whole.Width() != tracked.Width() || whole.Height() != tracked.Height() ||
            std::memcmp(whole.Pixels(), tracked.Pixels(), size_t(tracked.Width()) * size_t(tracked.Height()) * 4) != 0) {
            ++differing;
            if (firstBad < 0) firstBad = frames;
        }
    });
    EXPECT_GT(frames, 600);
    EXPECT_EQ(differing, 0) << "first at frame " << firstBad;
    EXPECT_LT(changedPixels, allPixels / 2) << "most pixels of most frames were left as they were";
}
