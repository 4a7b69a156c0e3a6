// Soak.h — the whole app driven as a restless user would: from the loading scene on, taps
// anywhere, drags, shakes, the back key, pause and resume, waits of 0.05–1 s, all from a seed,
// with every frame drawn by the software renderer. Reports the peak of the renderer's picture
// memory and of the process's resident memory.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/SoftwareRenderer.h"
#include "scenes/Scenes.h"

namespace testing_support {

struct SoakResult {
    long long frames = 0;
    size_t peakTextureBytes = 0;
    double peakResidentMb = 0;   // the process's high-water mark (ru_maxrss)
};

inline double PeakResidentMb() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_maxrss) / 1024.0;   // kilobytes on Linux
}

// `afterDraw`, when given, runs after each frame is drawn, with the screen it was drawn on.
inline SoakResult RunSoak(engine::Engine& e, double seconds, uint64_t seed,
                          const std::function<void(const engine::SoftwareRenderer&)>& afterDraw = {}) {
    constexpr float kStep = 1.0f / 60.0f;
    engine::SoftwareRenderer screen;
    SoakResult out;
    auto frame = [&] {
        e.Frame(kStep);
        screen.Draw(e);
        if (afterDraw) afterDraw(screen);
        ++out.frames;
        if (const engine::Renderer* r = screen.GetRenderer())
            out.peakTextureBytes = std::max(out.peakTextureBytes, r->LastFrame().textureBytes);
    };
    engine::Random dice(seed);
    e.Prefs().SetInt("consent", 1);   // answered on an earlier launch: the soak starts at once
    scenes::AppFlags flags;
    scenes::RegisterAll(e, flags);
    scenes::LoadFirst(e);
    engine::Input& in = e.GetInput();
    auto somewhere = [&] {
        return engine::Vector2{dice.Range(0.0f, float(e.ScreenWidth())), dice.Range(0.0f, float(e.ScreenHeight()))};
    };
    const long long last = (long long)(seconds / kStep);
    while (out.frames < last && !e.QuitRequested()) {
        const int what = dice.Range(0, 100);
        if (what < 45) {   // a tap
            const engine::Vector2 at = somewhere();
            in.FeedPointerDown(at);
            frame();
            in.FeedPointerUp(at);
        } else if (what < 60) {   // a drag
            engine::Vector2 at = somewhere();
            const engine::Vector2 by{dice.Range(-300.0f, 300.0f), dice.Range(-300.0f, 300.0f)};
            in.FeedPointerDown(at);
            for (int i = 0; i < 10; ++i) {
                at = at + by * 0.1f;
                in.FeedPointerMove(at);
                frame();
            }
            in.FeedPointerUp(at);
        } else if (what < 66) {   // a shake
            for (int i = 0; i < 9; ++i) {
                in.FeedAcceleration({i % 2 ? 3.0f : -3.0f, -1, 0});
                frame();
            }
            in.FeedAcceleration({0, -1, 0});
        } else if (what < 70) {   // a zoom
            in.FeedZoom(dice.Range(0.5f, 2.0f));
        } else if (what < 73) {   // the back key, but never twice in a row on the menu: no quit
            in.FeedBackKey();
            frame();
            for (int i = 0; i < 150; ++i) frame();
        } else if (what < 75) {   // off to the background and back
            e.SetPaused(true);
            e.SetPaused(false);
        }
        const int wait = int(dice.Range(0.05f, 1.0f) / kStep);
        for (int i = 0; i < wait; ++i) frame();
    }
    out.peakResidentMb = PeakResidentMb();
    return out;
}

}  // namespace testing_support
