/*
 * Tests coroutines run by components: when each kind of wait ends, how routines are stopped, what
 * a failure does, and how work from other threads gets in. A parameterised test drives a table of
 * waits at normal and at zero time scale, and the single tests cover the rest. Routines report
 * through pointers to local counters, and frames are stepped by hand, so the expected values are
 * exact frame numbers. Time is global state, shared by the routines and the checks.
 */
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
struct Host : Component {};


class Routines : public testing_support::TestWorld {
protected:
    Host& MakeHost(const char* name = "host") { return E().CreateObject(name).AddComponent<Host>(); }
};
}  // namespace

// Every wait, at time scale 1 and 0: the frame (1-based, counted from the start frame) in
// which the routine carries on, or 0 for "not within 120 frames".
struct WaitCase {
    const char* name;
    // The routine sets the int to 1 when it carries on. It gets the pointer as a parameter, not as
    // a capture: a coroutine copies its parameters into its own frame, while captures stay in the
    // lambda object, which may be gone at the first resume.
    std::function<Routine(int*)> make;
    int frameAtScale1;
    int frameAtScale0;
};

// GoogleTest finds this by argument type and shows the case's name in place of its raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class Waits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits, ResumeInTheFrameTheirWaitEnds) {
    for (float scale : {1.0f, 0.0f}) {
        Time::SetTimeScale(scale);
        int done = 0;
        Host& h = MakeHost();
        h.StartRoutine(GetParam().make(&done));
        int resumedAt = 0;
        // Stops at the first frame in which the flag is set; if that does not happen, resumedAt
        // keeps its 0, which is how the table spells "not in time".
        for (int f = 1; f <= 120 && !resumedAt; ++f) {
            RunFrames(1);
            if (done) resumedAt = f;
        }
        int expected = scale == 1.0f ? GetParam().frameAtScale1 : GetParam().frameAtScale0;
        EXPECT_EQ(resumedAt, expected) << GetParam().name << " at time scale " << scale;
        // At scale 0 some routines are still waiting. Destroying the host and running the frame
        // that carries it out ends them before done, which they point to, goes out of scope.
        E().Destroy(h.GetSceneObject());
        RunFrames(1);
    }
}

// Half a second is 30 frames at 60 a second, and a quarter is 15. The physics case needs two
// frames because 1/60 s is shorter than the 0.02 s step and 2/60 s is longer. Scaled time stands
// still at scale 0, so the scaled wait and the physics step do not end there.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, Waits,
    ::testing::Values(
        WaitCase{"next frame", [](int* d) -> Routine { co_await NextFrame{}; *d = 1; }, 1, 1},
        WaitCase{"seconds", [](int* d) -> Routine { co_await WaitSeconds(0.5f); *d = 1; }, 30, 0},
        WaitCase{"real seconds", [](int* d) -> Routine { co_await WaitRealSeconds(0.5f); *d = 1; }, 30, 30},
        WaitCase{"until", [](int* d) -> Routine {
                     long long start = Time::FrameCount();
                     // This lambda may capture because it is a plain predicate, not a coroutine,
                     // and it holds its own copy of start.
                     co_await WaitUntil([start] { return Time::FrameCount() >= start + 3; });
                     *d = 1;
                 }, 3, 3},
        WaitCase{"end of frame", [](int* d) -> Routine { co_await WaitEndOfFrame{}; *d = 1; }, 1, 1},
        WaitCase{"physics step", [](int* d) -> Routine { co_await WaitPhysicsStep{}; *d = 1; }, 2, 0},
        WaitCase{"child routine", [](int* d) -> Routine {
                     co_await [](int) -> Routine { co_await WaitRealSeconds(0.25f); }(0);
                     *d = 1;
                 }, 15, 15}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest allows only letters, digits and underscores in the name of a case.
        for (char& c : n) if (c == ' ') c = '_';
        return n;
    });

TEST_F(Routines, ARoutineRunsAtOnceUntilItsFirstWait) {
    int steps = 0;
    Host& h = MakeHost();
    auto r = [](int* s) -> Routine { ++*s; co_await NextFrame{}; ++*s; };
    RoutineHandle handle = h.StartRoutine(r(&steps));
    // The first increment happens inside StartRoutine, before any frame has run.
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(handle.IsRunning());
    RunFrames(1);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, StopByHandleByHostAndByDeactivation) {
    // The loop has no end of its own, so a counter that stands still can only mean that the
    // routine was stopped.
    auto forever = [](int* ticks) -> Routine { for (;;) { ++*ticks; co_await NextFrame{}; } };
    int a = 0, b = 0, c = 0, d = 0;
    Host& h1 = MakeHost("one");
    Host& h2 = MakeHost("two");
    RoutineHandle ha = h1.StartRoutine(forever(&a));
    h1.StartRoutine(forever(&b));
    h2.StartRoutine(forever(&c));
    Host& h3 = MakeHost("three");
    h3.StartRoutine(forever(&d));
    RunFrames(2);

    h1.StopRoutine(ha);
    h2.StopAllRoutines();
    h3.GetSceneObject().SetActive(false);
    // Taken after the three stops, so any later growth is a tick that should not have happened.
    int a0 = a, c0 = c, d0 = d, b0 = b;
    RunFrames(3);
    EXPECT_EQ(a, a0);
    EXPECT_EQ(c, c0);
    EXPECT_EQ(d, d0) << "deactivating the host's object stops its routines";
    EXPECT_EQ(b, b0 + 3) << "the other routine of the first host goes on";

    h3.GetSceneObject().SetActive(true);
    RunFrames(2);
    EXPECT_EQ(d, d0) << "reactivation does not restart them";

    h1.SetEnabled(false);
    RunFrames(1);
    // Six frames have run since the snapshot: three, then two, then this one.
    EXPECT_EQ(b, b0 + 6) << "disabling the component alone does not stop them";
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
    Host& h = MakeHost();
    h.GetSceneObject().SetActive(false);
    LogCapture logs;
    int n = 0;
    auto r = [](int* x) -> Routine { ++*x; co_return; };
    EXPECT_FALSE(h.StartRoutine(r(&n)).IsRunning());
    // The body was not entered at all, not even up to its first wait.
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(logs.Contains("inactive"));
}

TEST_F(Routines, AWaiterOfAHandleResumesWhenThatRoutineEnds) {
    Host& h = MakeHost();
    RoutineHandle slow = h.StartRoutine([]() -> Routine { co_await WaitSeconds(0.1f); }());
    int after = 0;
    h.StartRoutine([](RoutineHandle s, int* a) -> Routine { co_await s; *a = int(Time::FrameCount()); }(slow, &after));
    RunFrames(10);
    // 0.1 s is six frames, and the waiter carries on in the very frame in which the slow routine
    // ends, not in the one after.
    EXPECT_EQ(after, 6);
}

TEST_F(Routines, ManyChildrenThatFinishAtOnceDoNotGrowTheStack) {
    Host& h = MakeHost();
    int count = 0;
    h.StartRoutine([](int* c) -> Routine {
        // Each child ends without waiting. If resuming the parent nested one call inside another,
        // 50000 rounds would pile up on the stack. No frame is run before the check, so the whole
        // loop completes inside StartRoutine.
        for (int i = 0; i < 50000; ++i) co_await [](int* x) -> Routine { ++*x; co_return; }(c);
    }(&count));
    EXPECT_EQ(count, 50000);
}

TEST_F(Routines, AFailingRoutineIsLoggedAndEnds) {
    Host& h = MakeHost();
    LogCapture logs;
    RoutineHandle r = h.StartRoutine([]() -> Routine {
        // The wait moves the throw out of StartRoutine and into a frame, where the engine itself
        // is resuming the routine.
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    }());
    RunFrames(2);
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(logs.Count("[Exception]bad step"), 1);
}

TEST_F(Routines, DispatcherRunsActionsFromOtherThreadsAtTheStartOfTheNextFrame) {
    int ran = 0;
    // The other thread only queues the action; the action runs in RunFrames on the test's thread,
    // so ran needs no lock. Adding 1 sets a run at frame count 0 apart from no run at all.
    std::thread t([&] { E().GetDispatcher().Enqueue([&] { ran = int(Time::FrameCount()) + 1; }); });
    t.join();
    EXPECT_EQ(ran, 0);
    RunFrames(1);
    EXPECT_EQ(ran, 1) << "it ran before the clock of frame 1 advanced";
}
