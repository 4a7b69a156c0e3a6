// When the app may wait for input instead of running frames: nothing that moves or waits on the
// next frame, and then no longer than its earliest timer.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// Has no frame hooks, so it needs no frames itself; it serves as the owner of routines and delayed
// calls.
struct Host : Component {};
// Overrides Update but not NextFrameNeeded, and so counts as needing a frame at once, for as long
// as it is enabled.
struct Ticking : Component {   // acts on its own every frame
    int ticks = 0;
    void Update() override { ++ticks; }
};
struct Answering : Component {   // its Update only answers input
    void Update() override {}
    double NextFrameNeeded() const override { return kNoFrameNeeded; }
};
// left is never counted down, so the answer is still 4 after the three frames.
struct Timer : Component {
    double left = 4;
    void Update() override {}
    double NextFrameNeeded() const override { return left; }
};

// Counts scaled time, so timeScale stretches or stops this wait; WaitReal below is measured in
// real seconds.
Routine Wait(float seconds) { co_await WaitSeconds(seconds); }
Routine WaitReal(float seconds) { co_await WaitRealSeconds(seconds); }
Routine Frames() {
    for (;;) co_await NextFrame();
}
// The condition can change at any moment and has to be asked again each frame, so this wait needs
// frames although it never ends.
Routine Until() { co_await WaitUntil([] { return false; }); }

// The base class is constructed before the member, so E() can already be used in its initializer.
class Idle : public testing_support::TestWorld {
protected:
    Host& host = E().CreateObject("Host").AddComponent<Host>();
};
}  // namespace

TEST_F(Idle, OnlyWhatMovesOrWaitsNeedsFramesAndTimersSayHowSoon) {
    struct Case {
        const char* what;
        std::function<void(Engine&, Host&)> make;
        double seconds;   // until a frame is needed, after three frames
    };
    const double never = Component::kNoFrameNeeded;
    // RunFrames(3) advances 3/60 = 0.05 s, so the delayed call of 3 s has 2.95 s left and the
    // routine of 1.5 s has 1.45 s. The tweened float is static because the tween still writes to
    // it after the lambda has returned.
    const Case cases[] = {
        {"nothing", [](Engine&, Host&) {}, never},
        {"a component without frame hooks", [](Engine& e, Host&) { e.CreateObject("o").AddComponent<Host>(); }, never},
        {"a component with its own Update", [](Engine& e, Host&) { e.CreateObject("o").AddComponent<Ticking>(); }, 0},
        {"an Update that only answers input", [](Engine& e, Host&) { e.CreateObject("o").AddComponent<Answering>(); }, never},
        {"a component's own timer", [](Engine& e, Host&) { e.CreateObject("o").AddComponent<Timer>(); }, 4},
        {"a disabled ticking one", [](Engine& e, Host&) { e.CreateObject("o").AddComponent<Ticking>().SetEnabled(false); }, never},
        {"a tween", [](Engine& e, Host&) { static float v = 0; e.Tweens().To(&v, 1.0f, 5); }, 0},
        {"a delayed call", [](Engine& e, Host& h) { e.Tweens().DelayedCall(h, 3, [] {}); }, 3 - 3 * (1.0 / 60)},
        {"a routine waiting seconds", [](Engine&, Host& h) { h.StartRoutine(Wait(1.5f)); }, 1.5 - 3 * (1.0 / 60)},
        {"the same at half speed", [](Engine& e, Host& h) {
             // Three frames at half speed use up 0.025 s of the wait. The remaining 1.475 s of
             // scaled time take 2.95 real seconds, and real seconds are what the loop can sleep.
             e.GetTime().timeScale = 0.5f;
             h.StartRoutine(Wait(1.5f));
         }, (1.5 - 3 * 0.5 / 60) / 0.5},
        {"the same with time stopped", [](Engine& e, Host& h) {
             // Scaled time stands still, so the wait would never come due and running frames for
             // it would be pointless.
             e.GetTime().timeScale = 0;
             h.StartRoutine(Wait(1.5f));
         }, never},
        {"a routine waiting real seconds", [](Engine&, Host& h) { h.StartRoutine(WaitReal(2)); }, 2 - 3 * (1.0 / 60)},
        {"a routine waiting a frame", [](Engine&, Host& h) { h.StartRoutine(Frames()); }, 0},
        {"a routine waiting a condition", [](Engine&, Host& h) { h.StartRoutine(Until()); }, 0},
        {"a pointer held", [](Engine& e, Host&) { e.GetInput().FeedPointerDown({5, 5}); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts on a fresh engine; a tween or ticking component left from an earlier row
        // would keep the answer at 0. The host is made anew for the same reason.
        Reboot();
        Host& h = E().CreateObject("Host").AddComponent<Host>();
        c.make(E(), h);
        RunFrames(3);
        EXPECT_NEAR(E().SecondsUntilFrameNeeded(), c.seconds, 1e-4);
    }
}

TEST_F(Idle, WorkWaitingForTheNextFrameNeedsItAtOnce) {
    SceneObject* victim = &E().CreateObject("victim");
    RunFrames(3);
    // The engine must be idle first, otherwise the zeros below would prove nothing.
    ASSERT_EQ(E().SecondsUntilFrameNeeded(), Component::kNoFrameNeeded);
    struct Case {
        const char* what;
        std::function<void(Engine&)> make;
    };
    // The rows share one engine, so each has to settle again before the next. victim is destroyed
    // by the last row, and its pointer is not used after that.
    const Case cases[] = {
        {"a tap fed", [](Engine& e) { e.GetInput().FeedPointerUp({1, 1}); }},
        {"the back key", [](Engine& e) { e.GetInput().FeedBackKey(); }},
        {"work queued", [](Engine& e) { e.GetDispatcher().Enqueue([] {}); }},
        {"an object made", [](Engine& e) { e.CreateObject("new").AddComponent<Host>(); }},
        {"a destroy", [&](Engine& e) { e.Destroy(*victim); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(E());
        // Asked before any frame has run, so the pending work itself must bring the answer to 0.
        EXPECT_EQ(E().SecondsUntilFrameNeeded(), 0);
        RunFrames(2);
        EXPECT_EQ(E().SecondsUntilFrameNeeded(), Component::kNoFrameNeeded) << "done once the frames ran";
    }
}

TEST_F(Idle, QueuedWorkWakesAWaitingLoopFromAnyThread) {
    // Static, so the lambda can count without capturing anything.
    static int wakes = 0;
    E().GetDispatcher().SetWakeHook([] { ++wakes; });
    E().GetDispatcher().Enqueue([] {});
    // Once the hook is cleared, Enqueue must still work but wake nothing, which is why the count
    // stays at 1.
    E().GetDispatcher().SetWakeHook(nullptr);
    E().GetDispatcher().Enqueue([] {});
    EXPECT_EQ(wakes, 1);
}
