/*
 * Runs the full-screen weather filters on a camera and checks the positions of their overlay
 * elements. A shared check steps a filter for one frame to fill its pool, compares heights a frame
 * later, then runs it for 30 seconds to see that the elements stay near the view and the pool's
 * storage stays in place. Positions are fractions of the view, 0 to 1 on each axis, with y
 * upwards. A separate test covers how intensity and pool size set the counts.
 */
#include <vector>

#include "engine/core/Engine.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraFilterFogSmoke.h"
#include "engine/world/CameraFilterRain.h"
#include "engine/world/CameraFilterSnow.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class CameraFilterTest : public testing_support::TestWorld {
protected:
    template <class F> F& AddFilter() {
        SceneObject& o = E().CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.AddComponent<Camera>();
        return o.AddComponent<F>();
    }
    // Runs a filter long enough for every element to leave the view and come back.
    void CheckStaysInView(CameraFilter& f, bool falls) {
        RunFrames(1);
        ASSERT_GT(f.Elements().size(), 0u);
        // The address of the first element. If the pool were reallocated during the run, the
        // pointer compared below would differ.
        const OverlayElement* storage = f.Elements().data();
        std::vector<float> before;
        for (const OverlayElement& e : f.Elements()) before.push_back(e.position.y);
        RunFrames(1);
        size_t fell = 0;
        for (size_t i = 0; i < before.size(); ++i) fell += f.Elements()[i].position.y < before[i];
        if (falls) {
            // Three quarters rather than all, because an element that respawns in this frame jumps
            // upwards.
            EXPECT_GT(fell, before.size() * 3 / 4) << "the elements fall";
        }
        RunSeconds(30);
        EXPECT_EQ(f.Elements().data(), storage) << "the pool is reused, not regrown";
        size_t inView = 0;
        for (const OverlayElement& e : f.Elements()) {
            // The bounds are wider than the view, since elements may start or leave outside it,
            // but they catch any that drift away without coming back.
            EXPECT_GT(e.position.y, -1.0f);
            EXPECT_LT(e.position.y, 2.0f);
            EXPECT_GT(e.position.x, -3.0f);
            EXPECT_LT(e.position.x, 4.0f);
            inView += e.position.x >= 0 && e.position.x <= 1 && e.position.y >= 0 && e.position.y <= 1;
        }
        if (falls) {
            EXPECT_GT(inView, f.Elements().size() / 2) << "fallen elements come back at the top";
        }
    }
};
}  // namespace

TEST_F(CameraFilterTest, RainFallsAndRespawnsInView) { CheckStaysInView(AddFilter<CameraFilterRain>(), true); }
TEST_F(CameraFilterTest, SnowFallsAndRespawnsInView) { CheckStaysInView(AddFilter<CameraFilterSnow>(), true); }
TEST_F(CameraFilterTest, FogDriftsAndRespawnsInView) { CheckStaysInView(AddFilter<CameraFilterFogSmoke>(), false); }

TEST_F(CameraFilterTest, IntensitySetsHowManyElementsShow) {
    auto& rain = AddFilter<CameraFilterRain>();
    rain.drops = 100;
    RunFrames(1);
    struct Case { float intensity; int visible; };
    // Intensity is clamped to 0..1 before it scales the pool: 0.25 × 100 shows 25, 3 shows all 100
    // and -1 shows none. The count follows at once, without a frame.
    for (Case c : {Case{0, 0}, Case{0.25f, 25}, Case{1, 100}, Case{3, 100}, Case{-1, 0}}) {
        rain.intensity = c.intensity;
        EXPECT_EQ(rain.VisibleCount(), c.visible) << "intensity " << c.intensity;
    }
    // Intensity is still -1 from the last case, so the pool takes its size from drops alone, even
    // when no element is visible.
    rain.drops = 40;
    RunFrames(1);
    EXPECT_EQ(rain.Elements().size(), 40u) << "a new pool size takes effect at the next step";
}
