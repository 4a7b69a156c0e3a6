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
