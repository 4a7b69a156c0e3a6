/*
 * Covers the small helpers: angles, number texts, a triangle test, a dictionary view that refuses
 * changes, and timers and fades. The timer tests need a running world, since a timer belongs to a
 * host component and advances with its frames; the others are plain calls.
 */
#include "core/FrameWorkUtility.h"
#include "core/ReadOnlyDictionary.h"
#include "tests/support/TestWorld.h"

using namespace propbox;

TEST(FrameWorkUtility, AnglesNumbersAndTriangles) {
    // 540 - 360 is 180, which stays as it is, while 190 passes the upper end and becomes 190 - 360
    // = -170.
    EXPECT_FLOAT_EQ(FrameWorkUtility::WrapAngle(540), 180);
    EXPECT_FLOAT_EQ(FrameWorkUtility::WrapAngle(190), -170);
    EXPECT_FLOAT_EQ(FrameWorkUtility::UnwrapAngle(-90), 270);
    EXPECT_EQ(FrameWorkUtility::ToString(10000), "10000");
    // Shortened numbers are cut, not rounded: 15999 keeps 15 thousands, and 1500000 keeps 1
    // million. 10000 itself is still written out plainly.
    EXPECT_EQ(FrameWorkUtility::ToString(15999), "15,000");
    EXPECT_EQ(FrameWorkUtility::ToString(1500000), "1M");
    EXPECT_EQ(FrameWorkUtility::ToString(2700000000LL), "2B");
    EXPECT_EQ(FrameWorkUtility::IntToBinaryString(5, 8), "00000101");
    // The slanted side is the line x + y = 4, so {1, 1} lies inside and {3, 3} beyond it.
    engine::Vector2 a{0, 0}, b{4, 0}, c{0, 4};
    EXPECT_TRUE(FrameWorkUtility::PointInTriangle({2, 0}, a, b, c)) << "on an edge is inside";
    EXPECT_TRUE(FrameWorkUtility::PointInTriangle({1, 1}, a, b, c));
    EXPECT_FALSE(FrameWorkUtility::PointInTriangle({3, 3}, a, b, c));
}

TEST(ReadOnlyDictionary, RefusesChangesAndLeavesTheMapAlone) {
    std::map<std::string, int> m{{"a", 1}};
    ReadOnlyDictionary<std::string, int> view(m);
    try {
        view.Add("b", 2);
        // Reached only if Add returns normally, which would otherwise pass unnoticed.
        FAIL() << "Add must fail";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "This dictionary is read-only");
    }
    EXPECT_THROW(view.Clear(), std::logic_error);
    EXPECT_EQ(m.size(), 1u);
    int v = 0;
    EXPECT_TRUE(view.TryGetValue("a", v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(view.IsReadOnly());
}

namespace {
struct Host : engine::Component {};
class Timers : public testing_support::TestWorld {};
}  // namespace

TEST_F(Timers, TimersCallBackWhenTheirWaitEnds) {
    Host& h = E().CreateObject("h").AddComponent<Host>();
    int now = 0, afterTwo = 0, seconds = 0, interval = 0;
    FrameWorkUtility::InUpdates(h, 0, [&] { ++now; });
    EXPECT_EQ(now, 1) << "zero frames calls back in the frame it starts";
    FrameWorkUtility::InUpdates(h, 2, [&] { afterTwo = int(engine::Time::FrameCount()); });
    FrameWorkUtility::InSeconds(h, 0.5f, [&] { ++seconds; });
    // The first call is due at 0.5 + 0.25 = 0.75 s. The two frames and 0.7 s below stop short of
    // that, and another 0.1 s passes it.
    FrameWorkUtility::InSecondsInterval(h, 0.5f, 0.25f, [&] { ++interval; });
    RunFrames(2);
    EXPECT_EQ(afterTwo, 2);
    RunSeconds(0.7f);
    EXPECT_EQ(seconds, 1);
    EXPECT_EQ(interval, 0) << "the first interval call comes after s + interval";
    RunSeconds(0.1f);
    EXPECT_EQ(interval, 1);
    // Deactivating the host stops its timers: a full second, four intervals long, adds no call.
    h.GetSceneObject().SetActive(false);
    RunSeconds(1.0f);
    EXPECT_EQ(interval, 1);
}

TEST_F(Timers, SetActiveFadesTheGroupAndSetsTouchesAtOnce) {
    auto& g = E().CreateObject("g").AddComponent<engine::CanvasGroup>();
    FrameWorkUtility::SetActive(&g, false, 0.2f);
    // Touches are refused from the moment the fade starts, while the group is still fully visible;
    // the alpha reaches 0 after the 0.2 s.
    EXPECT_FALSE(g.blocksRaycasts);
    EXPECT_EQ(g.alpha, 1.0f);
    RunSeconds(0.25f);
    EXPECT_EQ(g.alpha, 0.0f);
}
