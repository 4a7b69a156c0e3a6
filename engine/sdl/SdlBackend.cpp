#include "engine/sdl/SdlBackend.h"

#include "engine/devices/Devices.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/sdl/Renderer.h"

namespace engine {

namespace {
constexpr float kLongestFrame = 0.1f;   // a stall never advances the clock by more
constexpr size_t kMostRectangles = 64;  // more changed rectangles than this: the whole frame is sent

// A user event that wakes a loop waiting for input when work is queued from another thread.
uint32_t g_wakeEvent = 0;
void WakeFromAnyThread() {
    SDL_Event e{};
    e.type = g_wakeEvent;
    SDL_PushEvent(&e);
}

// OpenGL's renderer string of the renderer's context (the driver that does the drawing), or
// SDL's name of the renderer for the other kinds.
std::string DriverName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return {};
    std::string name = info.name ? info.name : "";
    if (name.rfind("opengl", 0) == 0 && SDL_GL_GetCurrentContext()) {
        using GetString = const unsigned char* (*)(unsigned);
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* gl = get(0x1F01 /* GL_RENDERER */)) return reinterpret_cast<const char*>(gl);
    }
    return name;
}

// Whether the system may have a GPU at all. On Linux a GPU shows as a DRM device node: without
// one every OpenGL driver draws on the CPU, and only loading it to ask would cost the process
// tens of megabytes it keeps.
bool MayHaveGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    for (std::filesystem::directory_iterator it("/dev/dri", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

bool IsXrgb32(const SDL_PixelFormat& f) {
    return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000u && f.Gmask == 0x0000FF00u && f.Bmask == 0x000000FFu;
}
}  // namespace

WindowSize FitWindowToScreen(int usableWidth, int usableHeight, int wantedWidth, int wantedHeight) {
    constexpr int kMinWidth = 180, kMinHeight = 320;
    // The usable area is the screen less its panels; the window's title bar and borders come
    // on top of the size asked for.
    constexpr int kFrameWidth = 16, kFrameHeight = 48;
    const int roomW = std::max(kMinWidth, usableWidth - kFrameWidth);
    const int roomH = std::max(kMinHeight, usableHeight - kFrameHeight);
    if (wantedWidth > 0 && wantedHeight > 0) {
        // A size the user gave fitted the screen it was given on, frame and all: it is measured
        // against the whole usable area.
        const int fitW = std::max(kMinWidth, usableWidth), fitH = std::max(kMinHeight, usableHeight);
        const int w = std::max(kMinWidth, wantedWidth), h = std::max(kMinHeight, wantedHeight);
        if (w <= fitW && h <= fitH) return {w, h};
        const double scale = std::min(double(fitW) / w, double(fitH) / h);
        return {std::max(kMinWidth, int(w * scale)), std::max(kMinHeight, int(h * scale))};
    }
    int h = std::min(roomH, roomW * 16 / 9);
    int w = h * 9 / 16;
    if (w < kMinWidth || h < kMinHeight) return {kMinWidth, kMinHeight};
    return {w, h};
}

bool IsSoftwareRasteriser(const std::string& driver) {
    std::string lower(driver.size(), ' ');
    std::transform(driver.begin(), driver.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "swiftshader"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

SdlBackend::SdlBackend(SdlBackendConfig config) : config_(std::move(config)) {}

SdlBackend::~SdlBackend() {
    if (woken_) woken_->GetDispatcher().SetWakeHook(nullptr);
    renderer_.reset();
    if (sensor_) SDL_SensorClose(sensor_);
    if (pad_) {
        if (auto* haptics = dynamic_cast<DesktopHaptics*>(&Devices::GetHaptics())) haptics->rumble = nullptr;
        SDL_GameControllerClose(pad_);
    }
    if (streaming_) SDL_DestroyTexture(streaming_);
    if (frame_) SDL_FreeSurface(frame_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);   // frees the window surface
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
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The window surface goes to the display as it is (X11: shared memory), not through a
    // texture of a renderer SDL would make for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // On a phone: the back key comes to the app as SDLK_AC_BACK (its pages decide what it
    // does), and the screen stays in portrait.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("Window: SDL video did not start ({0})", SDL_GetError());
        return false;
    }
    subsystems_ |= SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) subsystems_ |= SDL_INIT_SENSOR;
    ConnectRumble();

    int width = config_.width, height = config_.height;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const WindowSize fit = FitWindowToScreen(usable.w, usable.h, width, height);
        width = fit.width;
        height = fit.height;
    } else if (width <= 0 || height <= 0) {
        width = 540;   // the screen's size is not known: a phone's proportions at a size most screens hold
        height = 960;
    }
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(width, 180), std::max(height, 320),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error("Window: cannot open one ({0})", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    const bool probe = config_.renderer == RendererChoice::Gpu || (config_.renderer == RendererChoice::Automatic && MayHaveGpu());
    if (config_.renderer == RendererChoice::Automatic && !probe)
        Log::Info("Window: no GPU on this system; frames are drawn by the compositor");
    if (probe) {
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (sdl_) {
            driver_ = DriverName(sdl_);
            // A GPU driver that rasterises on the CPU draws several times slower than the
            // compositor, so it counts as none.
            if (config_.renderer == RendererChoice::Automatic && IsSoftwareRasteriser(driver_)) {
                Log::Info("Window: {0} draws on the CPU; frames are drawn by the compositor", driver_);
                SDL_DestroyRenderer(sdl_);
                sdl_ = nullptr;
            } else {
                output_ = Output::Gpu;
            }
        } else {
            Log::Info("Window: no hardware renderer ({0}); frames are drawn by the compositor", SDL_GetError());
        }
    }
    if (output_ == Output::Gpu) {
        renderer_ = std::make_unique<Renderer>(sdl_);
    } else {
        int ow = 0, oh = 0;
        SDL_Surface* target = OpenCompositorOutput() ? PrepareTarget(ow, oh) : nullptr;
        if (!target) return false;
        renderer_ = std::make_unique<Renderer>(nullptr, target);
    }

    if (subsystems_ & SDL_INIT_SENSOR) {
        for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
    }
    input_.SetHasSensor(sensor_ != nullptr);
    engine.GetInput().SetHasAccelerometer(sensor_ != nullptr);
    if (!g_wakeEvent) g_wakeEvent = SDL_RegisterEvents(1);
    if (g_wakeEvent != uint32_t(-1)) {
        engine.GetDispatcher().SetWakeHook(&WakeFromAnyThread);
        woken_ = &engine;
    }
    UpdateGeometry(engine);
    ResetClock();
    return true;
}

bool SdlBackend::OpenCompositorOutput() {
    windowSurface_ = SDL_GetWindowSurface(window_);
    if (windowSurface_) {
        output_ = Output::WindowSurface;
        return true;
    }
    // No window surface on this platform: one streaming texture on whatever renderer there is.
    Log::Info("Window: no window surface ({0}); frames go through a streaming texture", SDL_GetError());
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, 0);
    if (!sdl_) {
        Log::Error("Window: no way to show a frame ({0})", SDL_GetError());
        return false;
    }
    output_ = Output::StreamingTexture;
    return true;
}

namespace {
// A frame of our own in the compositor's layout; copied over whole pixels (no blending).
SDL_Surface* NewFrame(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    return s;
}
}  // namespace

SDL_Surface* SdlBackend::PrepareTarget(int& ow, int& oh) {
    if (output_ == Output::WindowSurface) {
        // A resized window has a new surface (the old one is gone).
        windowSurface_ = SDL_GetWindowSurface(window_);
        if (!windowSurface_) {
            Log::Error("Window: its surface is lost ({0})", SDL_GetError());
            return nullptr;
        }
        ow = windowSurface_->w;
        oh = windowSurface_->h;
        if (IsXrgb32(*windowSurface_->format)) return windowSurface_;
        // Another layout (16-bit, BGR): drawn into a frame of our own and copied over.
        if (!frame_ || frame_->w != ow || frame_->h != oh) {
            if (frame_) SDL_FreeSurface(frame_);
            frame_ = NewFrame(ow, oh);
        }
        return frame_;
    }
    if (SDL_GetRendererOutputSize(sdl_, &ow, &oh) != 0) SDL_GetWindowSize(window_, &ow, &oh);
    if (!frame_ || frame_->w != ow || frame_->h != oh) {
        if (streaming_) SDL_DestroyTexture(streaming_);
        if (frame_) SDL_FreeSurface(frame_);
        frame_ = NewFrame(ow, oh);
        streaming_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ow, oh);
        if (!frame_ || !streaming_) Log::Error("Window: no frame of {0}×{1} ({2})", ow, oh, SDL_GetError());
    }
    return streaming_ ? frame_ : nullptr;
}

void SdlBackend::UpdateGeometry(Engine& engine) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (output_ == Output::Gpu) {
        if (SDL_GetRendererOutputSize(sdl_, &ow, &oh) != 0) {
            ow = ww;
            oh = wh;
        }
    } else if (SDL_Surface* target = PrepareTarget(ow, oh)) {
        renderer_->SetFrame(target);
    }
    presentAll_ = true;
    input_.SetGeometry(ww, wh, ow, oh);
    engine.SetScreenSize(input_.Content().w, input_.Content().h);
}

void SdlBackend::ResetClock() {
    lastFrame_ = Clock::now();
    nextDeadline_ = lastFrame_;
    delta_ = 0;
}

void SdlBackend::NoteDamage() {
    if (output_ == Output::Gpu || presentAll_) return;
    for (const PixelRect& d : renderer_->Damage()) {
        if (toPresent_.size() >= kMostRectangles) {
            presentAll_ = true;
            return;
        }
        toPresent_.push_back({d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0});
    }
}

void SdlBackend::Present() {
    shownLast_ = false;
    if (output_ == Output::Gpu) {
        SDL_RenderPresent(sdl_);
        ++counters_.presented;
        return;
    }
    SDL_Surface* shown = output_ == Output::WindowSurface ? windowSurface_ : frame_;
    if (!shown || (!presentAll_ && toPresent_.empty())) return;   // nothing changed: nothing sent
    shownLast_ = true;
    if (presentAll_) {
        toPresent_.assign(1, SDL_Rect{0, 0, shown->w, shown->h});
        presentAll_ = false;
    }
    for (const SDL_Rect& r : toPresent_) counters_.sentPixels += int64_t(r.w) * r.h;
    if (output_ == Output::WindowSurface) {
        if (frame_) {
            for (SDL_Rect r : toPresent_) {
                SDL_Rect to = r;
                SDL_BlitSurface(frame_, &r, windowSurface_, &to);
            }
        }
        if (SDL_UpdateWindowSurfaceRects(window_, toPresent_.data(), int(toPresent_.size())) != 0)
            Log::Debug("Window: the frame was not shown ({0})", SDL_GetError());
    } else if (streaming_) {
        // Whole rows of each changed rectangle (a row is one run of memory), then the texture.
        for (const SDL_Rect& r : toPresent_) {
            SDL_Rect rows{0, r.y, frame_->w, r.h};
            SDL_UpdateTexture(streaming_, &rows, static_cast<const uint8_t*>(frame_->pixels) + r.y * frame_->pitch,
                              frame_->pitch);
        }
        SDL_RenderCopy(sdl_, streaming_, nullptr, nullptr);
        SDL_RenderPresent(sdl_);
    }
    toPresent_.clear();
    ++counters_.presented;
}

void SdlBackend::PresentNow(Engine& engine) {
    Render(engine);
    presentAll_ = true;
    Present();
}

bool SdlBackend::Handle(const SDL_Event& e, Engine& engine, bool& exposed) {
    switch (input_.Handle(e, engine)) {
        case SdlInput::Outcome::Quit: return false;
        case SdlInput::Outcome::Resized:
            UpdateGeometry(engine);
            exposed = true;
            if (!(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)))
                SDL_GetWindowSize(window_, &userSize_.width, &userSize_.height);
            break;
        case SdlInput::Outcome::Exposed: exposed = true; presentAll_ = true; break;
        case SdlInput::Outcome::DeviceReset: renderer_->DropTextures(); exposed = true; break;
        case SdlInput::Outcome::LowMemory:
            renderer_->DropTextures();
            Engine::ReleaseMemory();
            break;
        case SdlInput::Outcome::None: break;
    }
    return true;
}

bool SdlBackend::PumpEvents(Engine& engine) {
    if (!IsOpen()) return false;
    bool waitedHidden = false;
    bool exposed = false;
    SDL_Event e;
    // Nothing moves: wait for input, or for the earliest timer, rather than run frames that
    // would change nothing.
    idled_ = false;
    if (config_.waitWhenIdle && !engine.Paused()) {
        const int fps = engine.GetTime().targetFrameRate;
        const double frame = fps > 0 ? 1.0 / fps : 0;
        const double due = engine.SecondsUntilFrameNeeded();
        // A few quiet frames first, each showing nothing new: what follows a change made in the
        // last frames (a colour picked up, a text set from a value) settles before the wait.
        quietFrames_ = due > frame && !shownLast_ ? quietFrames_ + 1 : 0;
        if (quietFrames_ > kSettleFrames) {
            const double wait = std::min(due, double(config_.longestIdleWait));
            ++counters_.idleWaits;
            idled_ = true;
            if (SDL_WaitEventTimeout(&e, std::max(1, int(wait * 1000))) && !Handle(e, engine, exposed)) return false;
        }
    }
    for (;;) {
        while (SDL_PollEvent(&e))
            if (!Handle(e, engine, exposed)) return false;
        // Only a window the system hides waits here; an app paused by a script in a visible
        // window runs its frames, as a headless one does, so the script goes on.
        if (!engine.Paused() || !input_.Hidden()) break;
        waitedHidden = true;
        // Paused: no frames run, but a window still on screen is redrawn when uncovered.
        if (exposed) PresentNow(engine);
        exposed = false;
        SDL_WaitEventTimeout(nullptr, 100);
    }
    if (waitedHidden) ResetClock();   // the time spent hidden is not a frame

    const Clock::time_point now = Clock::now();
    const float elapsed = std::chrono::duration<float>(now - lastFrame_).count();
    // After a wait for input the clock moves by the whole wait (timers are due), after a stall
    // by a frame's worth at most.
    delta_ = idled_ ? std::min(elapsed, config_.longestIdleWait + kLongestFrame) : std::min(elapsed, kLongestFrame);
    lastFrame_ = now;
    if (idled_) nextDeadline_ = now;
    if (sensor_) {
        float data[3] = {0, 0, 0};
        if (SDL_SensorGetData(sensor_, data, 3) == 0) input_.SetSensorReading(data);
    }
    input_.Tick(engine, delta_);
    return true;
}

float SdlBackend::NextDelta(Engine&) { return delta_; }

void SdlBackend::Render(Engine& engine) {
    if (!renderer_) return;
    renderer_->Draw(engine, input_.Content());
    NoteDamage();
}

void SdlBackend::EndFrame(Engine& engine) {
    if (!IsOpen()) return;
    ++counters_.frames;
    if (output_ == Output::Gpu) {
        const int vsync = engine.GetTime().vSyncCount > 0 ? 1 : 0;
        if (vsync != vsync_) {
            vsync_ = vsync;
            if (SDL_RenderSetVSync(sdl_, vsync) != 0) Log::Debug("The renderer keeps its vertical sync: {0}", SDL_GetError());
        }
    }
    Present();
    const int fps = engine.GetTime().targetFrameRate;
    if (fps <= 0) return;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const Clock::time_point now = Clock::now();
    nextDeadline_ += period;
    // Fell more than a frame behind: start the cadence afresh rather than rushing to catch up.
    if (now > nextDeadline_ + period) nextDeadline_ = now;
    // Slept, never spun: the thread gives the core back until the deadline.
    if (now < nextDeadline_) std::this_thread::sleep_until(nextDeadline_);
}

bool SdlBackend::SaveScreenshot(Engine& engine, const std::string& path) {
    if (!IsOpen()) {
        Log::Error("Screenshot {0}: the window is not open", path);
        return false;
    }
    Render(engine);
    // The compositor's frame is read as drawn; a blit into a window surface of another layout
    // has not happened yet, so the frame of our own is read.
    return renderer_->SavePng(input_.Content(), path);
}

}  // namespace engine
