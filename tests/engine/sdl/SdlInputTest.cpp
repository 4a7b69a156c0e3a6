/*
 * Feeds hand-built SDL events to the input translator and checks what the engine's input reports
 * after the next frame: pointer, wheel, back key, acceleration, pause state and quit requests.
 * Window coordinates go from points to pixels and then to the centred 9:16 content area, whose
 * fitting is tested first. An event has to be handled before a frame runs to be seen in it, and
 * shakes and sensor readings also need a Tick before that frame. The last test drives a real
 * backend through its loop, a screenshot and a close request.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL2/SDL_image.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/world/Camera.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(FitPortrait, GivesTheLargestCentredNineBySixteenArea) {
    struct Case { int w, h; SDL_Rect expected; };
    // The limiting side fixes the size and the rest is split into two margins, both rounded down:
    // for 101×100 the width is 100 × 9 / 16 = 56.25, so 56, and the left margin is 45 / 2 = 22.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      // exactly portrait
        {1000, 960, {230, 0, 540, 960}},   // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // too tall: bars above and below
        {1080, 1921, {0, 0, 1080, 1920}},  // one row over rounds into the bottom margin
        {101, 100, {22, 0, 56, 100}},
        {0, 0, {0, 0, 1, 1}},              // a degenerate window never divides by zero
    };
    for (const Case& c : cases) {
        SDL_Rect r = FitPortrait(c.w, c.h);
        EXPECT_EQ(r.x, c.expected.x) << c.w << "×" << c.h;
        EXPECT_EQ(r.y, c.expected.y) << c.w << "×" << c.h;
        EXPECT_EQ(r.w, c.expected.w) << c.w << "×" << c.h;
        EXPECT_EQ(r.h, c.expected.h) << c.w << "×" << c.h;
    }
}

namespace {
class SdlInputTest : public testing_support::TestWorld {
protected:
    SdlInputTest() {
        // A 500×480-point window drawn at twice the density: 1000×960 pixels, content 540×960
        // from x = 230.
        input.SetGeometry(500, 480, 1000, 960);
    }
    // Returns what the event asks of the caller, such as quitting or resizing. Effects on the
    // engine's input are read after the next RunFrames.
    SdlInput::Outcome Feed(const SDL_Event& e) { return input.Handle(e, E()); }
    // SDL_Event is a union and motion and button events lay out their fields differently, so only
    // the member that matches the type is filled. Passing SDL_TOUCH_MOUSEID as `which` marks a
    // mouse event that SDL made from a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    // The timestamp is in milliseconds; flick detection depends on speed, so those tests set it by
    // hand instead of really waiting.
    static SDL_Event Motion(int x, int y, Uint32 timestamp) {
        SDL_Event e = Mouse(SDL_MOUSEMOTION, x, y);
        e.motion.timestamp = timestamp;
        return e;
    }
    // Finger coordinates are fractions of the window from 0 to 1, not points as for the mouse. The
    // default id stands for the first finger.
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.fingerId = id;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key, SDL_Scancode code = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = code;
        return e;
    }
    static SDL_Event Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        return e;
    }
    // Runs frames the way the backend does and returns the widest sideways reading seen.
    int ShakeFrames(int frames) {
        // Counts the frames whose sideways reading is beyond 2.24 in either direction, so a shake
        // is measured by how long it stays strong.
        int strong = 0;
        for (int i = 0; i < frames; ++i) {
            // Tick comes first so that its reading is part of the frame that follows.
            input.Tick(E(), kStep);
            RunFrames(1);
            strong += std::fabs(E().GetInput().Acceleration().x) > 2.24f;
        }
        return strong;
    }
    SdlInput input;
};
}  // namespace

TEST_F(SdlInputTest, MouseAndFingerFeedOnePointerInContentPixels) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 250, 100));   // pixel (500, 200) → content (270, 200)
    RunFrames(1);
    EXPECT_TRUE(E().GetInput().PointerPressed());
    EXPECT_EQ(E().GetInput().PointerPosition(), Vector2(270, 200));
    Feed(Mouse(SDL_MOUSEMOTION, 300, 150));
    // The move and the release share one frame. The release lands at pixel (600, 300), which is
    // 600 - 230 = 370 across the content.
    Feed(Mouse(SDL_MOUSEBUTTONUP, 300, 150));
    RunFrames(1);
    EXPECT_TRUE(E().GetInput().PointerReleased());
    EXPECT_EQ(E().GetInput().PointerPosition(), Vector2(370, 300));

    Feed(Finger(SDL_FINGERDOWN, 0.5f, 0.25f));    // half the window across, a quarter down
    // Were this event used, the pointer would jump to pixel (20, 20), outside the content; the
    // unchanged position below shows that it was not.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));   // the same touch as a mouse
    RunFrames(1);
    EXPECT_TRUE(E().GetInput().PointerPressed());
    EXPECT_EQ(E().GetInput().PointerPosition(), Vector2(270, 240)) << "the touch-made mouse event is dropped";
    Feed(Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 8));   // a second finger is ignored
    Feed(Finger(SDL_FINGERMOTION, 0.9f, 0.9f, 8));
    // The second finger's release must not end the press that the first finger still holds.
    Feed(Finger(SDL_FINGERUP, 0.9f, 0.9f, 8));
    RunFrames(1);
    EXPECT_TRUE(E().GetInput().PointerHeld());
    EXPECT_EQ(E().GetInput().PointerPosition(), Vector2(270, 240));
    // The release carries its own position: 0.5 × 960 = 480 down, with no motion event before it.
    Feed(Finger(SDL_FINGERUP, 0.5f, 0.5f));
    RunFrames(1);
    EXPECT_TRUE(E().GetInput().PointerReleased());
    EXPECT_EQ(E().GetInput().PointerPosition(), Vector2(270, 480));
}

TEST_F(SdlInputTest, TheWheelScrollsByItsNotchesAndZoomsByATenthEach) {
    struct Case { Sint32 y; Uint32 direction; float notches; };
    // A flipped wheel reports the opposite sign, so it is negated back. Zoom multiplies by 1.1 per
    // notch: -2 notches give 1.1^-2, about 0.83.
    const Case cases[] = {{1, SDL_MOUSEWHEEL_NORMAL, 1}, {-2, SDL_MOUSEWHEEL_NORMAL, -2}, {1, SDL_MOUSEWHEEL_FLIPPED, -1}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = c.y;
        e.wheel.direction = c.direction;
        Feed(e);
        RunFrames(1);
        EXPECT_FLOAT_EQ(E().GetInput().Wheel(), c.notches);
        EXPECT_NEAR(E().GetInput().Zoom(), std::pow(1.1f, c.notches), 1e-5f);
        RunFrames(1);
        EXPECT_EQ(E().GetInput().Wheel(), 0) << "for one frame only";
    }
}

TEST_F(SdlInputTest, EscapeAndAcBackAreTheBackKey) {
    struct Case { SDL_Keycode key; SDL_Scancode code; bool back; };
    // The third row has no usable keycode, so the scancode alone must be enough to recognise the
    // back key.
    const Case cases[] = {{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true}, {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, true},
                          {SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK, true}, {SDLK_RETURN, SDL_SCANCODE_RETURN, false}};
    for (const Case& c : cases) {
        Feed(Key(c.key, c.code));
        RunFrames(1);
        EXPECT_EQ(E().GetInput().BackKeyPressed(), c.back) << SDL_GetKeyName(c.key);
        RunFrames(1);
        EXPECT_FALSE(E().GetInput().BackKeyPressed()) << "for one frame only";
    }
    SDL_Event repeat = Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    // SDL sets this flag on the key-down events it generates while a key is held.
    repeat.key.repeat = 1;
    Feed(repeat);
    RunFrames(1);
    EXPECT_FALSE(E().GetInput().BackKeyPressed()) << "a held key does not repeat the back key";
}

TEST_F(SdlInputTest, TheSKeyShakesStronglyForSeveralFramesThenRests) {
    EXPECT_EQ(ShakeFrames(3), 0);
    EXPECT_EQ(E().GetInput().Acceleration(), Vector3(0, -1, 0)) << "at rest";
    Feed(Key(SDLK_s, SDL_SCANCODE_S));
    // Thirty frames are more than the shake lasts, so the count covers all of it and the reading
    // checked next is the one after it ended.
    int strong = ShakeFrames(30);
    EXPECT_GE(strong, 10);
    EXPECT_LE(strong, 20);
    EXPECT_EQ(E().GetInput().Acceleration(), Vector3(0, -1, 0)) << "back at rest";

    // Readings fed from elsewhere (a script's shake in a window) stand while the window rests.
    for (float x : {3.0f, -3.0f}) {
        // Fed before Tick on purpose: a resting Tick that wrote (0, -1, 0) would overwrite the
        // value, and the check would fail.
        E().GetInput().FeedAcceleration({x, -1, 0});
        input.Tick(E(), kStep);
        RunFrames(1);
        EXPECT_EQ(E().GetInput().Acceleration(), Vector3(x, -1, 0));
    }
}

TEST_F(SdlInputTest, AFastSidewaysMouseFlickShakesButASlowMoveOrADragDoesNot) {
    // Slow: 100 content pixels in 100 ms, a fifth of the content width per 100 ms.
    for (int i = 0; i <= 10; ++i) Feed(Motion(300 + i * 5, 200, 1000 + Uint32(i * 10)));
    EXPECT_FALSE(input.Shaking());
    // Dragging fast with the button down moves a control, so it does not shake.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 200, 200));
    // Steps of 40 points are 80 pixels, so this covers 400 pixels in 50 ms. That is faster than
    // the flick below that does shake, so the held button alone makes the difference. The
    // timestamps of the three gestures lie about two seconds apart, which keeps one from adding to
    // the next.
    for (int i = 0; i <= 5; ++i) Feed(Motion(200 + i * 40, 200, 3000 + Uint32(i * 10)));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 400, 200));
    EXPECT_FALSE(input.Shaking());
    // Fast: 400 content pixels in 50 ms.
    for (int i = 0; i <= 5; ++i) Feed(Motion(400 - i * 20, 200, 5000 + Uint32(i * 10)));
    // From 400 to 300 points is 200 content pixels in 50 ms, four times the speed of the slow
    // move.
    EXPECT_TRUE(input.Shaking());
    EXPECT_GE(ShakeFrames(30), 10);
}

TEST_F(SdlInputTest, TheSensorReadingIsTurnedIntoGWithYDownAtRest) {
    input.SetHasSensor(true);
    // SDL reports m/s², and a device at rest reads plus one gravity along its up axis. Dividing by
    // gravity and flipping the sign gives the engine's -1; in the same way the jolt's -3 g on x
    // becomes +3.
    const float upright[3] = {0, SDL_STANDARD_GRAVITY, 0};
    input.SetSensorReading(upright);
    Feed(Key(SDLK_s, SDL_SCANCODE_S));
    input.Tick(E(), kStep);
    RunFrames(1);
    Vector3 a = E().GetInput().Acceleration();
    EXPECT_NEAR(a.x, 0, 1e-5);
    EXPECT_NEAR(a.y, -1, 1e-5);
    EXPECT_FALSE(input.Shaking()) << "with a real sensor the keyboard does not shake";
    const float jolt[3] = {-3 * SDL_STANDARD_GRAVITY, SDL_STANDARD_GRAVITY, 0};
    input.SetSensorReading(jolt);
    input.Tick(E(), kStep);
    RunFrames(1);
    EXPECT_NEAR(E().GetInput().Acceleration().x, 3, 1e-5);
}

TEST_F(SdlInputTest, MinimisingHidingOrTheBackgroundPauseButAFocusChangeDoesNot) {
    struct Step { SDL_WindowEventID event; bool paused; };
    // Each step starts from the state the previous one left, so the order matters: the focus loss
    // after minimising shows that a focus event does not lift a pause either.
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_MINIMIZED, true},   {SDL_WINDOWEVENT_FOCUS_LOST, true},
        {SDL_WINDOWEVENT_RESTORED, false},   {SDL_WINDOWEVENT_HIDDEN, true},
        {SDL_WINDOWEVENT_SHOWN, false},
    };
    for (const Step& s : steps) {
        Feed(Window(s.event));
        EXPECT_EQ(E().Paused(), s.paused) << "after window event " << int(s.event);
    }
    SDL_Event app{};
    app.type = SDL_APP_WILLENTERBACKGROUND;
    Feed(app);
    EXPECT_TRUE(E().Paused()) << "the platform's background event";
    app.type = SDL_APP_DIDENTERFOREGROUND;
    Feed(app);
    EXPECT_FALSE(E().Paused());
    EXPECT_EQ(Feed(Window(SDL_WINDOWEVENT_CLOSE)), SdlInput::Outcome::Quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Feed(quit), SdlInput::Outcome::Quit);
    EXPECT_EQ(Feed(Window(SDL_WINDOWEVENT_SIZE_CHANGED)), SdlInput::Outcome::Resized);
}

namespace {
// Counts the quit hook's calls, so that both a missing call and a repeated one show up.
struct QuitProbe : Component {
    int quits = 0;
    void OnApplicationQuit() override { ++quits; }
};
class SdlBackendTest : public testing_support::TestWorld {};
}  // namespace

TEST_F(SdlBackendTest, AWindowRunsFramesTakesScreenshotsAndStopsWhenClosed) {
    auto& probe = E().CreateObject("Probe").AddComponent<QuitProbe>();
    E().CreateObject("Main Camera").AddComponent<Camera>().backgroundColor = Color::FromBytes(0, 128, 255);
    // A 360-wide content area is 640 high, so a window of 720 rows has bars of 40 above and below.
    SdlBackend backend({360, 720, "test"});
    ASSERT_TRUE(backend.Open(E()));
    EXPECT_EQ(E().ScreenWidth(), 360);
    EXPECT_EQ(E().ScreenHeight(), 640) << "the content area is letterboxed to 9:16";
    E().GetTime().targetFrameRate = 1000;
    EXPECT_EQ(RunLoop(E(), backend, 3), 3);

    std::string path = DataDir() + "/window.png";
    ASSERT_TRUE(backend.SaveScreenshot(E(), path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, so p[0] to p[2]
    // can be read directly whatever format the PNG was loaded in. The conversion makes a new
    // surface, so the loaded one is freed separately.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(shot->w, 360);
    EXPECT_EQ(shot->h, 640) << "the content area, without the bars";
    // The first and last rows are where a bar would show if it had been captured. The pixel is
    // taken from the middle column, 4 bytes each, and rows are stepped by pitch because a surface
    // may pad them.
    for (int y : {0, 639}) {
        const uint8_t* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + 180 * 4;
        EXPECT_EQ(Color::FromBytes(p[0], p[1], p[2]), Color::FromBytes(0, 128, 255)) << "row " << y;
    }
    SDL_FreeSurface(shot);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit is already queued, so the first pump sees it and no frame is counted. The probe's
    // total spans both RunLoop calls and must still be one.
    EXPECT_EQ(RunLoop(E(), backend), 0) << "a close request ends the loop before a frame";
    EXPECT_EQ(probe.quits, 1) << "the quit hooks ran";
}
