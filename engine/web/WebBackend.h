// WebBackend.h — the browser port: frames drawn by the engine's compositor (SoftwareRenderer)
// and shown in the page's canvas, only the rows that changed sent to it; input, resizing and
// visibility come from the page's script through the functions of WebExports.h. The page's
// animation frames drive the loop, so EndFrame never waits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/sdl/SoftwareRenderer.h"

namespace engine {

class WebBackend final : public Backend, public FrameRenderer {
public:
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // Takes the page's canvas size as the engine's screen and starts the clock.
    void Open(Engine& engine);
    // The current one (nullptr when none is open): the page's events go to it.
    static WebBackend* Current();

    bool PumpEvents(Engine& engine) override;
    float NextDelta(Engine& engine) override { return delta_; }
    void Render(Engine& engine) override;
    void EndFrame(Engine&) override {}

    void Draw(Engine& engine) override { Render(engine); }
    bool SaveScreenshot(Engine& engine, const std::string& path) override;

    // From the page: the canvas's size in device pixels (applied at the next frame), and
    // whether the page is hidden (the app pauses).
    void Resize(int width, int height);
    void SetHidden(bool hidden) { hidden_ = hidden; }
    bool Hidden() const { return hidden_; }

    // What reached the canvas so far, for the page's budget figures.
    struct Stats {
        int64_t frames = 0;         // frames drawn
        int64_t framesSent = 0;     // frames that changed something on the canvas
        int64_t rowsSent = 0;       // rows uploaded
        int64_t rowsDrawn = 0;      // rows of every frame drawn
    };
    const Stats& GetStats() const { return stats_; }

private:
    void Send(int width, int height);   // uploads the rows that differ from the last frame sent
    SoftwareRenderer screen_;
    std::vector<uint32_t> shown_;       // the frame the canvas shows
    int shownW_ = 0, shownH_ = 0;
    int wantW_ = 0, wantH_ = 0;
    bool hidden_ = false;
    double lastFrame_ = 0;
    float delta_ = 0;
    Stats stats_;
};

}  // namespace engine
