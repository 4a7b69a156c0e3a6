/*
 * Runs the frame loop, lending the engine a callback that draws through the backend in mid-frame
 * and clearing it before returning, since it captures both references.
 */
#include "engine/core/Backend.h"

#include "engine/core/Engine.h"

namespace engine {

long RunLoop(Engine& engine, Backend& backend, long maxFrames) {
    engine.SetRenderCallback([&] { backend.Render(engine); });
    long frames = 0;
    while (maxFrames < 0 || frames < maxFrames) {
        if (!backend.PumpEvents(engine)) break;
        engine.Frame(backend.NextDelta(engine));
        backend.EndFrame(engine);
        ++frames;
        if (engine.QuitRequested()) break;
    }
    engine.Quit();
    engine.SetRenderCallback(nullptr);
    return frames;
}

}  // namespace engine
