// SdlBackend.h — the desktop port: a resizable portrait window whose content is letterboxed at
// 9:16 (the engine's screen is that content area), a hardware renderer with a software
// fallback, a frame limiter at the engine's target frame rate, and SdlInput for events.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Backend.h"
#include "engine/sdl/SdlInput.h"

namespace engine {

class Renderer;

struct SdlBackendConfig {
    int width = 540, height = 960;   // window size in points
    std::string title = "Propbox";
    bool software = false;           // skip the hardware renderer
};

class SdlBackend final : public Backend, public FrameRenderer {
public:
    explicit SdlBackend(SdlBackendConfig config = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window and renderer and sets the engine's screen size; logs and returns false
    // when no window can be made.
    bool Open(Engine& engine);
    bool IsOpen() const { return renderer_ != nullptr; }
    bool IsSoftware() const { return software_; }

    // While the engine is paused (minimised, unfocused) this waits for events and runs no frames.
    bool PumpEvents(Engine& engine) override;
    float NextDelta(Engine& engine) override;
    void Render(Engine& engine) override;
    void EndFrame(Engine& engine) override;

    // Draws the current state into the window's back buffer (shown at the next EndFrame).
    void Draw(Engine& engine) override { Render(engine); }
    // Draws the current state and writes it as a PNG (before the frame is presented).
    bool SaveScreenshot(Engine& engine, const std::string& path) override;
    SdlInput& GetInput() { return input_; }

private:
    void ConnectRumble();
    void UpdateGeometry(Engine& engine);
    void Present(Engine& engine);   // draws and presents outside a frame (exposed while paused)
    void ResetClock();

    SdlBackendConfig config_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Sensor* sensor_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    SdlInput input_;
    bool software_ = false;
    int vsync_ = 0;   // as the renderer was made: without vertical sync
    uint32_t subsystems_ = 0;
    uint64_t lastFrame_ = 0, nextDeadline_ = 0;
    float delta_ = 0;
    SDL_GameController* pad_ = nullptr;
};

}  // namespace engine
