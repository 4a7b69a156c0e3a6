/*
 * Checks the on-screen statistics from the counters up to the drawn labels. Values are published
 * to the engine's profiler, picked up by the recorders that RenderStatsScript starts when it is
 * enabled, and turned into lines by BuildText. The other tests cover the engine's own counts of
 * pooled objects and allocations, the frame rate text, and the key that switches both overlays.
 * Order matters: a recorder has to be started before its counter shows, and a frame run after a
 * manual Publish lets the engine publish its own figures.
 */
#include "core/Diagnostics.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Pool.h"
#include "engine/core/Profiler.h"
#include "engine/ui/Gui.h"
#include "tests/support/TestWorld.h"

using namespace propbox;
using engine::ProfilerCategory;
namespace counters = engine::counters;

namespace {
class DiagnosticsTest : public testing_support::TestWorld {
protected:
    // The counter hook is static and would outlive the test, so it is taken off for the tests that
    // follow.
    void TearDown() override { engine::Profiler::SetAllocationCounter(nullptr); }
    // Matches a whole line: the added newline lets the first line match too, and the closing one
    // keeps "FPS: 50" from matching "FPS: 500".
    static bool HasLine(const std::string& text, const std::string& line) {
        return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
    }
    static bool HasLineStarting(const std::string& text, const std::string& start) {
        return ("\n" + text).find("\n" + start) != std::string::npos;
    }
};

// Stands for a running total since the start, not a count per frame; the engine takes the
// difference.
int64_t g_fakeAllocations = 0;
int64_t FakeAllocations() { return g_fakeAllocations; }
}  // namespace

TEST_F(DiagnosticsTest, TheStatsShowEachCounterAsTheEngineLastPublishedIt) {
    RenderStatsScript& stats = E().CreateObject("Stats").AddComponent<RenderStatsScript>();
    RunFrames(1);
    using engine::Profiler;
    // Published after the frame that started the recorders and read before another frame runs, so
    // the engine cannot overwrite these values.
    Profiler::Publish(ProfilerCategory::Render, counters::kDrawCalls, 42);
    Profiler::Publish(ProfilerCategory::Render, counters::kSetPassCalls, 7);
    // Thousands are rounded to one decimal: 1234567 gives 1,234.6 K, and 999 below gives 1.0 K.
    Profiler::Publish(ProfilerCategory::Render, counters::kVertices, 1234567);
    Profiler::Publish(ProfilerCategory::Render, counters::kTriangles, 999);
    // One byte short of 4 MB must read 3 MB, and one byte short of 1 MB below must read 0 MB:
    // memory is cut down to whole megabytes, not rounded.
    Profiler::Publish(ProfilerCategory::Memory, counters::kSystemMemory, 3 * 1048576 + 1048575);
    Profiler::Publish(ProfilerCategory::Memory, counters::kGcMemory, 1048575);
    // Times are published in nanoseconds: 1250000 is 1.25 ms.
    Profiler::Publish(ProfilerCategory::Internal, counters::kUpdateTime, 1250000);
    Profiler::Publish(ProfilerCategory::Internal, counters::kRenderTime, 2500000);
    Profiler::Publish(ProfilerCategory::Memory, counters::kHeapAllocations, 3);
    // Set by hand so the text does not depend on the real frame: 0.02 s is 20.0 ms, and 1 / 0.02
    // is 50 frames a second.
    stats.deltaTime = 0.02f;
    stats.BuildText();
    const std::string& t = stats.statsText;
    for (const char* line : {"Frame Time: 20.0 ms", "FPS: 50", "SetPass Calls: 7", "Draw Calls: 42",
                             "Vertices: 1,234.6 K", "Triangles: 1.0 K", "System Memory: 3 MB", "GC Memory: 0 MB",
                             "Update: 1.25 ms", "Draw: 2.50 ms", "Heap Allocations: 3"})
        EXPECT_TRUE(HasLine(t, line)) << line << " in\n" << t;
    EXPECT_FALSE(HasLineStarting(t, "Main Thread")) << "the main-thread counter has no line";
    // The lines of the engine's own frame: its objects, as the engine counts them.
    RunFrames(1);
    stats.BuildText();
    EXPECT_TRUE(HasLine(stats.statsText, "Objects: " + std::to_string(E().ObjectCount()))) << stats.statsText;
}

TEST_F(DiagnosticsTest, ASwitchCountsFromTheNextTimeTheOverlayIsSwitchedOn) {
    E().BeginBatch();   // authored: the switch is off before the overlay wakes
    engine::SceneObject& o = E().CreateObject("Stats");
    RenderStatsScript& stats = o.AddComponent<RenderStatsScript>();
    stats.memory = false;
    E().EndBatch();
    RunFrames(1);
    const auto system = engine::Profiler::Counter(ProfilerCategory::Memory, counters::kSystemMemory);
    EXPECT_FALSE(engine::Profiler::Wanted(system)) << "resident memory is not sampled for nobody";
    EXPECT_TRUE(stats.mainThreadTimeRecorder.Started()) << "the main-thread counter starts with its switch";

    // Changing the switch on a running overlay starts no recorder; that happens when the component
    // is enabled, hence the off and on below.
    stats.memory = true;
    RunFrames(1);
    stats.BuildText();
    EXPECT_FALSE(HasLineStarting(stats.statsText, "System Memory")) << "no counter yet: no line";

    stats.SetEnabled(false);
    EXPECT_FALSE(stats.mainThreadTimeRecorder.Started()) << "switching off disposes every counter";
    stats.SetEnabled(true);
    RunFrames(1);
    stats.BuildText();
    EXPECT_TRUE(HasLineStarting(stats.statsText, "System Memory: ")) << stats.statsText;
    EXPECT_TRUE(engine::Profiler::Wanted(system));
}

TEST_F(DiagnosticsTest, TheEngineCountsPooledObjectsAndTheAllocationsOfEachFrame) {
    // A running recorder is what makes the engine keep a counter up to date, so both start before
    // the frames they measure.
    engine::ProfilerRecorder pooled = engine::ProfilerRecorder::StartNew(ProfilerCategory::Internal, counters::kPooledObjects);
    engine::ProfilerRecorder allocations =
        engine::ProfilerRecorder::StartNew(ProfilerCategory::Memory, counters::kHeapAllocations);
    engine::Pool& pool = E().CreateObject("Pool").AddComponent<engine::Pool>();
    engine::Prefab dot{"Dot", [](engine::SceneObject&) {}};
    pool.Preload(&dot, 3);
    // Takes one of the three parked objects instead of building a fourth, so the count stays at 3:
    // two parked and one out.
    pool.Spawn(&dot);
    g_fakeAllocations = 100;
    engine::Profiler::SetAllocationCounter(FakeAllocations);
    // The first frame sets the base at 100. The next sees 105 and reports 5, and the one after
    // sees no change and reports 0.
    RunFrames(1);
    EXPECT_EQ(pooled.LastValue(), 3) << "parked and handed out alike";
    g_fakeAllocations = 105;
    RunFrames(1);
    EXPECT_EQ(allocations.LastValue(), 5) << "from one frame start to the next";
    RunFrames(1);
    EXPECT_EQ(allocations.LastValue(), 0);
}

TEST(FpsDisplayText, ShowsTheSmoothedTimeAndRate) {
    struct Case { float dt; const char* text; };
    // 1/60 s is 16.67 ms, shown as 16.7. A frame time of zero must give a rate of 0 and not a
    // division by zero.
    for (const Case& c : {Case{1.0f / 60, "16.7 ms (60 fps)"}, Case{0.1f, "100.0 ms (10 fps)"},
                          Case{0.0f, "0.0 ms (0 fps)"}}) {
        char out[64];
        FPSDisplay::Format(c.dt, out, sizeof out);
        EXPECT_STREQ(out, c.text);
    }
}

TEST_F(DiagnosticsTest, TheKeySwitchesBothOverlaysAndTheyDrawEveryFrameWhileOn) {
    engine::SceneObject& o = Diagnostics::Install(E(), true, false);
    auto* fps = o.GetComponent<FPSDisplay>();
    auto* stats = o.GetComponent<RenderStatsScript>();
    RunFrames(1);
    EXPECT_EQ(engine::Gui::Labels(E()).size(), 1u) << "the frame rate alone, as launched";
    EXPECT_EQ(E().GetTime().targetFrameRate, 60);

    // The key is acted on in the next frame. With either overlay on, both go off; with both off,
    // both come on. Toggling each by itself would have swapped them here.
    E().GetInput().FeedDiagnosticsKey();
    RunFrames(1);
    EXPECT_FALSE(fps->Enabled() || stats->Enabled()) << "one was shown: the key hides both";
    EXPECT_TRUE(engine::Gui::Labels(E()).empty());

    E().GetInput().FeedDiagnosticsKey();
    RunFrames(2);   // a component first switched on starts at the next frame
    EXPECT_TRUE(fps->Enabled() && stats->Enabled());
    EXPECT_EQ(engine::Gui::Labels(E()).size(), 2u);
    EXPECT_GT(fps->deltaTime, 0.0f);
}
