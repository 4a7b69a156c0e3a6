/*
 * Covers small engine services that need few tests each: text formatting, the log and its capture,
 * seeded random numbers, 2D trigger contacts, shape overlap and input latching. Only the contact
 * test uses the world fixture; the overlap test builds an engine of its own, and the others need
 * none. The log switches are shared by the whole process, so a test that changes one puts it back
 * before it ends.
 */
#include <set>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(Format, ReplacesNumberedPlaceholdersAndKeepsTheRest) {
    EXPECT_EQ(Format("Missing audio type :{0}", "CLICK"), "Missing audio type :CLICK");
    // The number selects the argument, so arguments can appear in any order and more than once.
    EXPECT_EQ(Format("{1}-{0}-{1}", 1, 2.5), "2.5-1-2.5");
    // Three things pass through: {5} has no argument, {x} is not a number, and doubled braces
    // shrink to single ones without the {0} inside being filled in.
    EXPECT_EQ(Format("{0} {5} {x} {{0}}", true), "True {5} {x} {0}");
}

TEST(Log, CaptureSeesLinesEvenWithOutputSwitchedOff) {
    LogCapture logs;
    Log::SetEnabled(false);
    Log::Error("delete event listener {0}", "OnWinLevel");
    Log::Warning("w");
    // Output is switched on again before the assertion, which leaves the test early when it fails.
    Log::SetEnabled(true);
    ASSERT_EQ(logs.Lines().size(), 2u);
    EXPECT_EQ(logs.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(logs.Count("delete event listener OnWinLevel"), 1);
}

TEST(RandomSource, RangesStayInBoundsAndASeedRepeats) {
    Random a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The lower bound is included and the upper one is not: Range(-2, 3) gives -2, -1, 0, 1
        // and 2, the five values counted in the set.
        int v = a.Range(-2, 3);
        EXPECT_EQ(v, b.Range(-2, 3));
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
        float f = a.Value();
        // The result is not needed, but the draw is: it keeps b in step with a, or the next Range
        // comparison would fail.
        b.Value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its minimum";
}

namespace {
struct Hits : Component {
    int enters = 0;
    std::string lastTag;
    void OnTriggerEnter2D(Collider2D& other) override { ++enters; lastTag = other.GetSceneObject().Tag(); }
};
class Physics : public testing_support::TestWorld {};
}  // namespace

TEST_F(Physics, TriggersCallTheContactHookOnceOnTheFirstOverlap) {
    SceneObject& bullet = E().CreateObject("bullet");
    bullet.SetTag("Bullet");
    bullet.AddComponent<CircleCollider2D>().radius = 0.1f;
    auto& bulletHits = bullet.AddComponent<Hits>();
    SceneObject& bottle = E().CreateObject("bottle");
    bottle.SetTag("Bottle");
    // Centred on x = 3 and 1 wide, the box spans 2.5 to 3.5. With its radius of 0.1 the bullet
    // touches it from about x = 2.4 to 3.6.
    bottle.AddComponent<BoxCollider2D>().size = {1, 2};
    bottle.GetTransform().SetPosition({3, 0, 0});
    auto& bottleHits = bottle.AddComponent<Hits>();
    SceneObject& wall = E().CreateObject("wall");
    wall.AddComponent<EdgeCollider2D>().points = {{10, -5}, {10, 5}};
    auto& wallHits = wall.AddComponent<Hits>();

    // Steps of 0.05 are shorter than the bullet's diameter of 0.2, so it cannot jump over the
    // wall, which is a line without thickness at x = 10.
    for (float x = 0; x <= 12; x += 0.05f) {
        bullet.GetTransform().SetPosition({x, 0, 0});
        RunFrames(1);
    }
    // One for the bottle and one for the wall. The bullet overlaps the bottle for some 24 frames,
    // yet only the first counts.
    EXPECT_EQ(bulletHits.enters, 2);
    EXPECT_EQ(bottleHits.enters, 1);
    EXPECT_EQ(bottleHits.lastTag, "Bullet");
    EXPECT_EQ(wallHits.enters, 1);

    bottle.GetComponent<BoxCollider2D>()->SetEnabled(false);
    // The bullet had left the bottle long before, so with the collider enabled this would be a
    // fresh overlap and a second enter.
    bullet.GetTransform().SetPosition({3, 0, 0});
    RunFrames(3);
    EXPECT_EQ(bottleHits.enters, 1) << "a disabled collider takes no contacts";
}

TEST(Overlaps, RotatedBoxesAndCircles) {
    EngineConfig c;
    c.dataFolder = testing_support::MakeTempFolder();
    Engine e(c);
    SceneObject& a = e.CreateObject("a");
    auto& box = a.AddComponent<BoxCollider2D>();
    box.size = {4, 0.2f};
    a.GetTransform().SetLocalEulerAngles({0, 0, 90});   // now tall and thin
    SceneObject& b = e.CreateObject("b");
    auto& circle = b.AddComponent<CircleCollider2D>();
    circle.radius = 0.3f;
    // Turned by 90 degrees the box reaches 2 up and down but only 0.1 to each side. The circle at
    // height 1.8 overlaps it; at x = 1.8 the gap of 1.7 exceeds the radius 0.3. If the rotation
    // were ignored, both answers would be reversed.
    b.GetTransform().SetPosition({0, 1.8f, 0});
    EXPECT_TRUE(Overlap(box, circle));
    b.GetTransform().SetPosition({1.8f, 0, 0});
    EXPECT_FALSE(Overlap(box, circle));
    std::filesystem::remove_all(c.dataFolder);
}

TEST(InputLatch, PressAndReleaseLastOneFrameEach) {
    Input in;
    in.FeedPointerDown({10, 20});
    // Fed events become visible at a latch, which stands for the start of a frame.
    in.Latch();
    EXPECT_TRUE(in.PointerPressed());
    EXPECT_TRUE(in.PointerHeld());
    EXPECT_EQ(in.PointerPosition(), (Vector2{10, 20}));
    // A latch with nothing fed ends the press but not the hold, which lasts until a release is
    // latched.
    in.Latch();
    EXPECT_FALSE(in.PointerPressed());
    EXPECT_TRUE(in.PointerHeld());
    in.FeedPointerUp({11, 21});
    in.FeedBackKey();
    in.Latch();
    EXPECT_TRUE(in.PointerReleased());
    EXPECT_FALSE(in.PointerHeld());
    EXPECT_TRUE(in.BackKeyPressed());
    in.Latch();
    EXPECT_FALSE(in.BackKeyPressed());
    EXPECT_FALSE(in.PointerReleased());

    in.FeedPointerDown({1, 1});
    in.FeedPointerUp({1, 1});
    in.Latch();
    EXPECT_TRUE(in.PointerPressed() && in.PointerReleased()) << "a tap inside one frame is seen whole";
}

TEST(LogLevels, DebugLinesReachTheConsoleOnlyWhenVerboseAndCaptureAlwaysSeesThem) {
    // Holds only while no capture is alive and verbose is off, so a test that left either behind
    // would fail this one.
    EXPECT_FALSE(Log::DebugWanted()) << "no one listens: a debug line is not even formatted";
    {
        LogCapture logs;
        EXPECT_TRUE(Log::DebugWanted());
        Log::Debug("shot {0}", 3);
        EXPECT_TRUE(logs.Contains("shot 3"));
        EXPECT_EQ(logs.Lines().back().level, LogLevel::Debug);
    }
    EXPECT_FALSE(Log::DebugWanted());
    Log::SetVerbose(true);
    EXPECT_TRUE(Log::DebugWanted());
    Log::SetVerbose(false);
}
