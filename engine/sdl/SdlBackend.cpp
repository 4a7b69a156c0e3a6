/*
 * Runs an engine in an SDL2 window. Open builds the window, the SDL renderer and then the
 * Renderer, whose presence marks the backend as open. In a frame PumpEvents comes first: it passes
 * events to SdlInput and measures the delta that NextDelta hands out; Render then draws, and
 * EndFrame presents and waits for the frame's deadline. Drawing and pointer positions share
 * SdlInput's content rectangle, so a resize goes through UpdateGeometry to keep both in step with
 * the engine's screen size.
 */
#include "engine/sdl/SdlBackend.h"

#include "engine/devices/Devices.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/sdl/Renderer.h"

namespace engine {

namespace {
constexpr float kLongestFrame = 0.1f;   // a stall never advances the clock by more
}  // namespace

SdlBackend::SdlBackend(SdlBackendConfig config) : config_(std::move(config)) {}

// Tears down in reverse order of use: the Renderer draws through sdl_, so it goes before the SDL
// renderer, and that before its window. The rumble callback holds the raw pad pointer and is
// cleared before the pad closes. The subsystems go last.
SdlBackend::~SdlBackend() {
    renderer_.reset();
    if (sensor_) SDL_SensorClose(sensor_);
    if (pad_) {
        if (auto* haptics = dynamic_cast<DesktopHaptics*>(&Devices::GetHaptics())) haptics->rumble = nullptr;
        SDL_GameControllerClose(pad_);
    }
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

// Haptic pulses go to the first game controller that can rumble; without one the desktop
// haptics jolt the view instead.
void SdlBackend::ConnectRumble() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    subsystems_ |= SDL_INIT_GAMECONTROLLER;
    // Stops at the first controller that opens; one that fails to open leaves pad_ null and the
    // search goes on.
    for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
        if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
    auto* haptics = dynamic_cast<DesktopHaptics*>(&Devices::GetHaptics());
    if (!haptics || !pad_) return;
    SDL_GameController* pad = pad_;
    haptics->rumble = [pad](float strength, int ms) {
        // Out-of-range strengths are clamped before the scaling, so the 16-bit level cannot wrap:
        // 0.5 gives 32767, and 2.0 gives 65535 like 1.0.
        Uint16 level = Uint16(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
        return SDL_GameControllerRumble(pad, level, level, Uint32(ms)) == 0;
    };
}

bool SdlBackend::Open(Engine& engine) {
    if (IsOpen()) return true;
    // Set before ConnectRumble starts the controller subsystem, so that a phone's accelerometer is
    // not listed as a joystick.
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // On a phone: the back key comes to the app as SDLK_AC_BACK (its pages decide what it
    // does), and the screen stays in portrait.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("Window: SDL video did not start ({0})", SDL_GetError());
        return false;
    }
    subsystems_ |= SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    // A missing sensor subsystem is no error: the bit stays clear, and the sensor search below is
    // skipped.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) subsystems_ |= SDL_INIT_SENSOR;
    ConnectRumble();

    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(config_.width, 90), std::max(config_.height, 160),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error("Window: cannot open one ({0})", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    if (!config_.software) {
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!sdl_) Log::Warning("Window: no hardware renderer ({0}); drawing in software", SDL_GetError());
    }
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        Log::Error("Window: no renderer at all ({0})", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    // Asks the renderer itself, since software drawing can come from the config or from the
    // fallback above.
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    renderer_ = std::make_unique<Renderer>(sdl_);

    if (subsystems_ & SDL_INIT_SENSOR) {
        for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
    }
    // Without a sensor SdlInput makes up its own shakes, so it has to know before the first Tick.
    input_.SetHasSensor(sensor_ != nullptr);
    engine.GetInput().SetHasAccelerometer(sensor_ != nullptr);
    UpdateGeometry(engine);
    // Restarts the clock last, so the time spent opening is not counted in the first delta.
    ResetClock();
    return true;
}

// The window size is in points and the output size in pixels; on a high-DPI screen a 540×960
// window may have a 1080×1920 output. If the output size cannot be read, one point counts as one
// pixel.
void SdlBackend::UpdateGeometry(Engine& engine) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(sdl_, &ow, &oh) != 0) {
        ow = ww;
        oh = wh;
    }
    input_.SetGeometry(ww, wh, ow, oh);
    engine.SetScreenSize(input_.Content().w, input_.Content().h);
}

void SdlBackend::ResetClock() {
    lastFrame_ = SDL_GetPerformanceCounter();
    nextDeadline_ = lastFrame_;
    delta_ = 0;
}

void SdlBackend::Present(Engine& engine) {
    renderer_->Draw(engine, input_.Content());
    SDL_RenderPresent(sdl_);
}

// Drains the whole queue before looking at the pause state, so a pause and a resume that arrive
// together cost no wait. Returns false on quit or when not open.
bool SdlBackend::PumpEvents(Engine& engine) {
    if (!IsOpen()) return false;
    // Taken before the events, because a resume in the first batch leaves the loop without passing
    // the line that sets it.
    bool wasPaused = engine.Paused();
    SDL_Event e;
    for (;;) {
        bool exposed = false;
        while (SDL_PollEvent(&e)) {
            switch (input_.Handle(e, engine)) {
                case SdlInput::Outcome::Quit: return false;
                case SdlInput::Outcome::Resized: UpdateGeometry(engine); exposed = true; break;
                case SdlInput::Outcome::Exposed: exposed = true; break;
                case SdlInput::Outcome::DeviceReset: renderer_->DropTextures(); exposed = true; break;
                case SdlInput::Outcome::LowMemory: renderer_->DropTextures(); break;
                case SdlInput::Outcome::None: break;
            }
        }
        if (!engine.Paused()) break;
        wasPaused = true;
        // Paused: no frames run, but a window still on screen is redrawn when uncovered.
        if (exposed) Present(engine);
        // With a null event SDL leaves what arrives in the queue for the next poll. The 100 ms
        // limit lets the loop see a resume that came without an event.
        SDL_WaitEventTimeout(nullptr, 100);
    }
    if (wasPaused) ResetClock();   // the time spent paused is not a frame

    uint64_t now = SDL_GetPerformanceCounter();
    delta_ = std::min(float(double(now - lastFrame_) / double(SDL_GetPerformanceFrequency())), kLongestFrame);
    lastFrame_ = now;
    if (sensor_) {
        float data[3] = {0, 0, 0};
        // A failed read keeps the previous reading, which Tick then feeds again.
        if (SDL_SensorGetData(sensor_, data, 3) == 0) input_.SetSensorReading(data);
    }
    input_.Tick(engine, delta_);
    return true;
}

float SdlBackend::NextDelta(Engine&) { return delta_; }

void SdlBackend::Render(Engine& engine) {
    if (renderer_) renderer_->Draw(engine, input_.Content());
}

void SdlBackend::EndFrame(Engine& engine) {
    if (!IsOpen()) return;
    const int vsync = engine.GetTime().vSyncCount > 0 ? 1 : 0;
    if (vsync != vsync_) {
        // Remembered even if the renderer refuses, so the call and its log line come once per
        // change and not in each frame.
        vsync_ = vsync;
        if (SDL_RenderSetVSync(sdl_, vsync) != 0) Log::Debug("The renderer keeps its vertical sync: {0}", SDL_GetError());
    }
    SDL_RenderPresent(sdl_);
    int fps = engine.GetTime().targetFrameRate;
    if (fps <= 0) return;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / uint64_t(fps);
    uint64_t now = SDL_GetPerformanceCounter();
    // Deadlines advance by a fixed period from the last deadline, not from now, so a frame that
    // ends slightly late does not shift the later ones.
    nextDeadline_ += period;
    // Fell more than a frame behind: start the cadence afresh rather than rushing to catch up.
    if (now > nextDeadline_ + period) nextDeadline_ = now;
    while (now < nextDeadline_) {
        uint64_t leftMs = (nextDeadline_ - now) * 1000 / frequency;
        // SDL_Delay may oversleep, so it gets one millisecond less than is left and the loop spins
        // through the rest: with 16 ms left it sleeps 15.
        if (leftMs > 1) SDL_Delay(uint32_t(leftMs - 1));
        now = SDL_GetPerformanceCounter();
    }
}

bool SdlBackend::SaveScreenshot(Engine& engine, const std::string& path) {
    if (!IsOpen()) {
        Log::Error("Screenshot {0}: the window is not open", path);
        return false;
    }
    // Draws again because the back buffer's contents are not dependable once a frame has been
    // presented.
    renderer_->Draw(engine, input_.Content());
    return renderer_->SavePng(input_.Content(), path);
}

}  // namespace engine
