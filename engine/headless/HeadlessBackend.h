// HeadlessBackend.h — the deterministic backend for tests and automation: no window, a fixed
// step per frame (1/60 s by default), input only from whoever feeds the engine.
#pragma once

#include <functional>

#include "engine/core/Backend.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(float step = 1.0f / 60.0f) : step_(step) {}
    bool PumpEvents(Engine&) override { return true; }
    float NextDelta(Engine&) override { return step_; }
    void Render(Engine& e) override { if (render_) render_(e); }
    void EndFrame(Engine&) override {}
    // Optional drawing (a software renderer for screenshots).
    void SetRenderer(std::function<void(Engine&)> r) { render_ = std::move(r); }
    float Step() const { return step_; }
private:
    float step_;
    std::function<void(Engine&)> render_;
};

}  // namespace engine
