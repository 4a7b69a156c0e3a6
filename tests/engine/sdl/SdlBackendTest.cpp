// The window's drawing path and frame loop (under SDL's dummy video driver, which has a window
// surface and no GPU): frames drawn by the compositor, only what changed sent to the screen,
// nothing for a frame that changed nothing, and waits for input while nothing moves.
#include "engine/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "tests/support/TestWorld.h"

using namespace engine;

// A driver name counts as software when a known rasteriser's name occurs in it, so a version
// suffix such as the one after llvmpipe does no harm, and letter case is ignored. An empty name is
// not software.
TEST(SoftwareRasteriser, DriversThatDrawOnTheCpuAreKnownByName) {
    struct Case { const char* driver; bool software; };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true}, {"softpipe", true}, {"Mesa X11 swrast", true},
        {"Google SwiftShader", true}, {"LLVMPIPE", true}, {"AMD Radeon RX 6600 (radeonsi, navi23)", false},
        {"Mesa Intel(R) UHD Graphics 620", false}, {"direct3d11", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasteriser(c.driver), c.software) << c.driver;
}

TEST(WindowSize, OpensAsLargeAsFitsInPortraitAndKeepsAGivenSizeThatFits) {
    struct Case { const char* screen; int usableW, usableH, wantedW, wantedH, w, h; };
    // The rows without a wanted size pass 0×0 and get a 9:16 window with a margin: 1040 usable
    // rows give a height of 992, and 992 × 9 / 16 = 558. A wanted size gets no margin and keeps
    // its own shape when shrunk: 800×1200 on 728 rows becomes 800 × 728 / 1200 = 485 wide. The
    // minimum of 180×320 wins even over a screen that is smaller.
    const Case cases[] = {
        {"a 1080p landscape monitor", 1920, 1040, 0, 0, 558, 992},
        {"a portrait monitor, bounded by its height", 1080, 1872, 0, 0, 1026, 1824},
        {"a narrow portrait screen, bounded by its width", 600, 1900, 0, 0, 583, 1038},
        {"a screen smaller than the smallest window", 150, 200, 0, 0, 180, 320},
        {"the user's size where it fits", 1920, 1040, 700, 900, 700, 900},
        {"the user's size, shrunk on a smaller screen", 1366, 728, 800, 1200, 485, 728},
        {"the user's size as tall as the screen", 1920, 1040, 600, 1040, 600, 1040},
        {"a saved size under the smallest window", 1920, 1040, 50, 60, 180, 320},
    };
    for (const Case& c : cases) {
        const WindowSize got = FitWindowToScreen(c.usableW, c.usableH, c.wantedW, c.wantedH);
        EXPECT_EQ(got.width, c.w) << c.screen;
        EXPECT_EQ(got.height, c.h) << c.screen;
    }
}

namespace {
Routine WaitReal(float seconds) { co_await WaitRealSeconds(seconds); }
// Has no behaviour of its own; it exists so that a test has a component to start routines on.
struct Host : Component {};

class Window : public testing_support::TestWorld {
protected:
    // Both anchors sit in the canvas corner, so the badge has a fixed size and place, and the
    // pixels it covers can be worked out.
    void SetUp() override {
        E().CreateObject("Main Camera").AddComponent<Camera>().backgroundColor = Color::FromBytes(16, 18, 24);
        SceneObject& canvas = E().CreateUIObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& o = E().CreateUIObject("Badge", &canvas.GetTransform());
        RectTransform& rt = *o.GetRectTransform();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta({100, 100});
        rt.SetAnchoredPosition({300, 300});
        badge = &o.AddComponent<Image>();
        badge->color = Color::FromBytes(53, 224, 255);
        host = &E().CreateObject("Host").AddComponent<Host>();
    }
    // Frames as the app's loop runs them.
    void Frames(SdlBackend& backend, int n) {
        // The callback holds a reference to a backend that is local to the test, while the engine
        // belongs to the fixture and outlives it. That is why it is reset after the loop.
        E().SetRenderCallback([&] { backend.Render(E()); });
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(backend.PumpEvents(E()));
            // NextDelta also does the waiting between frames, so the delta of the last frame stays
            // readable in GetTime() and tells the tests how long the loop waited.
            E().Frame(backend.NextDelta(E()));
            backend.EndFrame(E());
        }
        E().SetRenderCallback(nullptr);
    }
    Image* badge = nullptr;
    Host* host = nullptr;
};
}  // namespace

TEST_F(Window, OnlyWhatChangedIsSentAndAFrameThatChangedNothingIsNotShown) {
    SdlBackendConfig config{360, 640, "test"};
    // With idle waits on, the frames that change nothing would each be held back.
    config.waitWhenIdle = false;
    SdlBackend backend(config);
    ASSERT_TRUE(backend.Open(E()));
    ASSERT_EQ(backend.GetOutput(), SdlBackend::Output::WindowSurface) << "no GPU: the compositor draws";
    E().GetTime().targetFrameRate = 1000;
    Frames(backend, 3);
    // A copy, so it stays a fixed baseline while the backend goes on counting. The counters are
    // running totals, not values per frame.
    const SdlBackend::Counters first = backend.GetCounters();
    EXPECT_EQ(first.presented, 1) << "the first frame, then nothing new";
    EXPECT_EQ(first.sentPixels, 360 * 640);

    Frames(backend, 3);
    EXPECT_EQ(backend.GetCounters().presented, 1) << "frames that changed nothing show nothing";

    badge->color = Color::FromBytes(255, 176, 32);
    Frames(backend, 1);
    const SdlBackend::Counters changed = backend.GetCounters();
    EXPECT_EQ(changed.presented, 2);
    // The window is 360 wide, so 100 units are 33.3 pixels, which touch 34 columns and 34 rows:
    // 1156 pixels. The upper bound of 3468 is far below the 230400 of a full window, so resending
    // everything would fail.
    const long long badgePixels = 34 * 34;   // 100 canvas units at a third of the reference
    EXPECT_GE(changed.sentPixels - first.sentPixels, badgePixels);
    EXPECT_LE(changed.sentPixels - first.sentPixels, 3 * badgePixels) << "the badge and a little around it";
}

TEST_F(Window, WhileNothingMovesTheLoopWaitsForInputOrTheNextTimer) {
    SdlBackendConfig config{360, 640, "test"};
    // Caps a wait that no timer ends; the routine below is due at half of it, so the two causes
    // can be told apart by the delta.
    config.longestIdleWait = 0.3f;
    SdlBackend backend(config);
    ASSERT_TRUE(backend.Open(E()));
    E().GetTime().targetFrameRate = 100;
    Frames(backend, 5);   // the hooks of every component have run

    host->StartRoutine(WaitReal(0.15f));
    const long long waits = backend.GetCounters().idleWaits;
    Frames(backend, 1);
    EXPECT_EQ(backend.GetCounters().idleWaits, waits + 1);
    EXPECT_GE(E().GetTime().unscaledDeltaTime, 0.14f) << "the frame came when the routine was due";
    EXPECT_LT(E().GetTime().unscaledDeltaTime, 0.3f);

    // The routine has finished and nothing else is due, so this wait runs to the cap.
    Frames(backend, 1);
    EXPECT_GE(E().GetTime().unscaledDeltaTime, 0.29f) << "no timer: as long as the longest wait";

    // Static because the tween keeps a pointer to it and is still playing when the test body
    // returns, while the engine lives on in the fixture.
    static float value = 0;
    E().Tweens().To(&value, 1.0f, 10);
    // Only the second frame's delta is checked, when the tween is already under way.
    Frames(backend, 2);
    EXPECT_LT(E().GetTime().unscaledDeltaTime, 0.1f) << "a tween plays: frames at the frame rate";
}

// A script's pause (the app to the background) in a window that stays on screen: the frames go
// on, so the script's next commands run; only a window the system hides stops them.
TEST_F(Window, AnAppPausedWhileItsWindowShowsKeepsRunningFrames) {
    SdlBackendConfig config{360, 640, "test"};
    config.waitWhenIdle = false;
    SdlBackend backend(config);
    ASSERT_TRUE(backend.Open(E()));
    E().GetTime().targetFrameRate = 1000;
    E().SetPaused(true);
    // Were it to wait for the window to come back, a quit after a while ends the wait instead.
    std::atomic<bool> returned{false};
    // Polls for up to 300 × 10 ms, about three seconds, then pushes a quit so that a blocked
    // PumpEvents returns false and the test fails instead of hanging. SDL_PushEvent may be called
    // from another thread.
    std::thread watchdog([&returned] {
        for (int i = 0; i < 300 && !returned; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (returned) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    const bool ran = backend.PumpEvents(E());
    // Must be set before the join, or the join would last the watchdog's full three seconds.
    returned = true;
    watchdog.join();
    EXPECT_TRUE(ran) << "the frame ran";
    // The next delta has to contain this sleep; the 15 ms limit leaves some slack below the 20 ms
    // slept.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(backend.PumpEvents(E()));
    EXPECT_GT(backend.NextDelta(E()), 0.015f) << "and the clock runs on, so a script's wait ends";
    // The watchdog may have pushed its quit just as PumpEvents returned. SDL's queue is shared by
    // the whole process, so a leftover event would end the loop of a later test.
    SDL_FlushEvent(SDL_QUIT);
    E().SetPaused(false);
}
