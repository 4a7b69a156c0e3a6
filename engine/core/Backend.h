// Backend.h — what a platform port provides to run the frame loop: events into the engine's
// input, the length of the next frame, and drawing; and what draws a frame on demand and keeps
// it as a picture. The headless and SDL ports implement both; an Android port would too.
#pragma once

#include <string>

namespace engine {

class Engine;

// Draws frames and writes the current one to a PNG file.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void Draw(Engine& engine) = 0;
    // The frame drawn last; drawn now when the screen size changed since or nothing was drawn.
    // Logs and returns false when the file cannot be written.
    virtual bool SaveScreenshot(Engine& engine, const std::string& path) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Feeds pending platform events into the engine; false once the user closed the app.
    virtual bool PumpEvents(Engine& engine) = 0;
    // Seconds the next frame advances the clock (fixed in headless runs).
    virtual float NextDelta(Engine& engine) = 0;
    // Draws the current state; called from inside the frame, after the late hooks.
    virtual void Render(Engine& engine) = 0;
    // After the frame: present and wait for the frame limiter.
    virtual void EndFrame(Engine& engine) = 0;
};

// Runs frames until the backend reports a close, the engine is asked to quit, or
// `maxFrames` (when ≥ 0) have run; then calls the quit hooks. Returns the frames run.
long RunLoop(Engine& engine, Backend& backend, long maxFrames = -1);

}  // namespace engine
