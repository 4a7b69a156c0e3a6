// WebBackend.h — the browser port: frames drawn by the engine's compositor (SoftwareRenderer)
// and shown in the page's canvas, only the rows the compositor drew again sent to it; input,
// resizing and visibility come from the page's script through the functions at the end of
// WebBackend.cpp. The page's animation frames drive the loop, so EndFrame never waits; while
// nothing moves, the frames between are skipped (see FrameWanted).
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
    // Whether the page's animation frame should run an engine frame: not while nothing moves
    // (the engine needs no frame before its next timer, no input came and the last frames
    // showed nothing new), as the desktop window sleeps then. PumpEvents asks it.
    bool FrameWanted(Engine& engine);
    float NextDelta(Engine&) override { return delta_; }
    void Render(Engine& engine) override;
    void EndFrame(Engine&) override {}

    void Draw(Engine& engine) override { Render(engine); }
    bool SaveScreenshot(Engine& engine, const std::string& path) override;

    // From the page: the canvas's size in device pixels (applied at the next frame), and
    // whether the page is hidden (the app pauses).
    void Resize(int width, int height);
    void SetHidden(bool hidden) {
        hidden_ = hidden;
        wake_ = true;
    }
    // Input arrived: the next animation frame runs an engine frame.
    void Wake() { wake_ = true; }
    // The canvas lost its picture: the next frame is sent whole.
    void Resend();
    bool Hidden() const { return hidden_; }

    // What reached the canvas so far, for the page's budget figures.
    struct Stats {
        int64_t frames = 0;         // frames drawn
        int64_t framesSent = 0;     // frames that changed something on the canvas
        int64_t rowsSent = 0;       // rows uploaded
        int64_t rowsDrawn = 0;      // rows of every frame drawn
        int64_t idleFrames = 0;     // animation frames skipped while nothing moved
        double workMs = 0;          // time the frames took (update, draw and upload), summed
        double worstWorkMs = 0;     // and the longest
    };
    const Stats& GetStats() const { return stats_; }
    void NoteFrameWork(double ms) {
        stats_.workMs += ms;
        stats_.worstWorkMs = ms > stats_.worstWorkMs ? ms : stats_.worstWorkMs;
    }

    static constexpr int kSettleFrames = 2;          // quiet frames before the loop idles
    static constexpr double kLongestIdleWait = 1.0;  // seconds; the clock moves by this at most

private:
    void NoteDamage();   // marks the rows the compositor's last frame drew
    void Send();         // uploads the marked rows, in runs
    SoftwareRenderer screen_;
    std::vector<uint8_t> rowsToSend_;   // a flag a row of the canvas
    int shownW_ = 0, shownH_ = 0;       // the canvas's frame size
    bool sendAll_ = true;
    bool sentLast_ = false;             // the last frame changed something on the canvas
    int wantW_ = 0, wantH_ = 0;
    bool hidden_ = false;
    bool wake_ = false;
    bool idling_ = false, idled_ = false;
    int quietFrames_ = 0;
    double idleUntil_ = 0;              // ms, while idling
    double lastFrame_ = 0;
    float delta_ = 0;
    Stats stats_;
};

}  // namespace engine
