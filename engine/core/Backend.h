// Backend.h — what a platform port provides to run the frame loop: events into the engine's
// input, the length of the next frame, and drawing. The headless and SDL backends implement
// it; an Android port would implement the same four calls.
#pragma once

namespace engine {

class Engine;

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
