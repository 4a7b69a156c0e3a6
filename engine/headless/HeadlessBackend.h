// HeadlessBackend.h — the deterministic backend for tests and automation: no window, a fixed
// step per frame (1/60 s by default), input only from whoever feeds the engine. With a frame
// renderer attached (such as engine/sdl's SoftwareRenderer) it takes screenshots.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Backend.h"

namespace engine {

// When an attached renderer draws: only for a screenshot (nobody sees the other frames, and
// drawing is most of a frame's cost), or every frame (for whoever reads its pixels).
enum class HeadlessDrawing { OnDemand, EveryFrame };

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(float step = 1.0f / 60.0f) : step_(step) {}
    bool PumpEvents(Engine&) override { return true; }
    float NextDelta(Engine&) override { return step_; }
    void Render(Engine& e) override;
    void EndFrame(Engine&) override {}
    // Optional drawing; an attached renderer is not owned and must outlive its use here.
    void AttachRenderer(FrameRenderer* renderer, HeadlessDrawing drawing = HeadlessDrawing::OnDemand) {
        renderer_ = renderer;
        drawing_ = drawing;
    }
    void SetRenderer(std::function<void(Engine&)> r) { render_ = std::move(r); }
    // Draws the current state (on demand) and writes it; logs and returns false without a
    // renderer or when the file cannot be written.
    bool SaveScreenshot(Engine& engine, const std::string& path);
    float Step() const { return step_; }
private:
    float step_;
    FrameRenderer* renderer_ = nullptr;
    HeadlessDrawing drawing_ = HeadlessDrawing::OnDemand;
    std::function<void(Engine&)> render_;
};

}  // namespace engine
