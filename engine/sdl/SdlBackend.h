// SdlBackend.h — the desktop port: a resizable portrait window whose content is letterboxed at
// 9:16 (the engine's screen is that content area), frames drawn by the engine's compositor and
// shown through the window surface (only the changed rectangles sent) unless a real GPU renderer
// exists, a frame limiter that sleeps to the engine's target frame rate, a loop that waits for
// input while nothing moves, and SdlInput for events.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/sdl/SdlInput.h"

namespace engine {

class Renderer;

enum class RendererChoice {
    Automatic,   // SDL's GPU renderer when it runs on a GPU, else the compositor
    Software,    // the compositor, always
    Gpu,         // SDL's accelerated renderer whatever it runs on (the compositor without one)
};

// Whether a GPU driver's name (OpenGL's renderer string) names a rasteriser that runs on the
// CPU: llvmpipe, softpipe, swrast or SwiftShader, in any case.
bool IsSoftwareRasteriser(const std::string& driver);

// The window size a screen's usable area takes in portrait: the largest 9:16 size that fits
// with room for the window's frame, at least the window's minimum (180×320). A size the user
// gave (`wantedWidth` × `wantedHeight`, both above zero) is kept as it is where it fits the
// area, else shrunk to fit it in its proportions.
struct WindowSize {
    int width = 0, height = 0;
};
WindowSize FitWindowToScreen(int usableWidth, int usableHeight, int wantedWidth = 0, int wantedHeight = 0);

struct SdlBackendConfig {
    // Window size in points; zero: as large as fits the screen in portrait.
    int width = 540, height = 960;
    std::string title = "Propbox";
    RendererChoice renderer = RendererChoice::Automatic;
    // While nothing moves (Engine::SecondsUntilFrameNeeded), wait for input instead of running
    // frames, at most this long between two frames.
    bool waitWhenIdle = true;
    float longestIdleWait = 1.0f;
};

class SdlBackend final : public Backend, public FrameRenderer {
public:
    // How frames reach the screen.
    enum class Output {
        None,
        Gpu,               // SDL_Renderer calls, presented every frame
        WindowSurface,     // the compositor into the window's surface, changed rectangles sent
        StreamingTexture,  // the compositor into a frame of its own, changed rows uploaded to one texture
    };

    explicit SdlBackend(SdlBackendConfig config = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window and its output and sets the engine's screen size; logs and returns false
    // when no window can be made.
    bool Open(Engine& engine);
    bool IsOpen() const { return renderer_ != nullptr; }
    Output GetOutput() const { return output_; }
    const std::string& Driver() const { return driver_; }   // the GPU driver SDL found, if any

    // Waits for input while nothing moves, then feeds the pending events. While the window is
    // hidden (minimised, the app in the background) this waits for events and runs no frames.
    bool PumpEvents(Engine& engine) override;
    float NextDelta(Engine& engine) override;
    void Render(Engine& engine) override;
    // Shows what the frame changed (nothing at all when it changed nothing), then sleeps until
    // the frame limiter's next deadline.
    void EndFrame(Engine& engine) override;

    // Draws the current state into the window's output (shown at the next EndFrame).
    void Draw(Engine& engine) override { Render(engine); }
    // Draws the current state and writes it as a PNG (before the frame is presented).
    bool SaveScreenshot(Engine& engine, const std::string& path) override;
    SdlInput& GetInput() { return input_; }

    struct Counters {
        long long frames = 0;      // frames run
        long long presented = 0;   // frames that showed something new
        long long idleWaits = 0;   // waits for input while nothing moved
        long long sentPixels = 0;  // pixels sent to the display by the compositor outputs
    };
    const Counters& GetCounters() const { return counters_; }
    // The size the user last gave the window by resizing it (not maximised or fullscreen);
    // zero before any such resize.
    WindowSize UserSize() const { return userSize_; }

private:
    void ConnectRumble();
    bool OpenCompositorOutput();
    // The surface the compositor draws on, found again or made at the output's size (set).
    SDL_Surface* PrepareTarget(int& outputWidth, int& outputHeight);
    void UpdateGeometry(Engine& engine);
    bool Handle(const SDL_Event& e, Engine& engine, bool& exposed);   // false: quit
    void NoteDamage();              // what the last draw changed, to be shown
    void Present();                 // shows what was drawn since the last present
    void PresentNow(Engine& engine);   // draws and presents outside a frame (exposed while paused)
    void ResetClock();

    SdlBackendConfig config_;
    Engine* woken_ = nullptr;          // the engine whose queued work wakes the wait (it outlives this)
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;      // the GPU output's, or the streaming texture's
    SDL_Texture* streaming_ = nullptr;
    SDL_Surface* frame_ = nullptr;     // the compositor's frame when it is not the window surface
    SDL_Surface* windowSurface_ = nullptr;
    SDL_Sensor* sensor_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    SdlInput input_;
    Output output_ = Output::None;
    std::string driver_;
    std::vector<SDL_Rect> toPresent_;  // changed since the last present, in output pixels
    bool presentAll_ = true;
    int vsync_ = 0;   // as the renderer was made: without vertical sync
    uint32_t subsystems_ = 0;
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastFrame_{}, nextDeadline_{};
    bool idled_ = false;   // the wait before this frame was one for input, not a stall
    bool shownLast_ = false;   // the last frame showed something new
    int quietFrames_ = 0;      // frames in a row that needed no next frame and showed nothing
    static constexpr int kSettleFrames = 2;
    float delta_ = 0;
    SDL_GameController* pad_ = nullptr;
    Counters counters_;
    WindowSize userSize_;
};

}  // namespace engine
