// HeadlessBackend.h — the deterministic backend for tests and automation: no window, a fixed
// step per frame (1/60 s by default), input only from whoever feeds the engine. With a frame
// renderer attached (engine/sdl's SoftwareRenderer) it draws every frame and takes screenshots.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Backend.h"

namespace engine {

// Draws frames off screen and writes the current one to a PNG file.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void Draw(Engine& engine) = 0;
    // The frame drawn last; drawn now when the screen size changed since or nothing was drawn.
    virtual bool SaveScreenshot(Engine& engine, const std::string& path) = 0;
};

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(float step = 1.0f / 60.0f) : step_(step) {}
    bool PumpEvents(Engine&) override { return true; }
    float NextDelta(Engine&) override { return step_; }
    void Render(Engine& e) override;
    void EndFrame(Engine&) override {}
    // Optional drawing; an attached renderer is not owned and must outlive its use here.
    void AttachRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    void SetRenderer(std::function<void(Engine&)> r) { render_ = std::move(r); }
    // Logs and returns false without a renderer or when the file cannot be written.
    bool SaveScreenshot(Engine& engine, const std::string& path);
    float Step() const { return step_; }
private:
    float step_;
    FrameRenderer* renderer_ = nullptr;
    std::function<void(Engine&)> render_;
};

}  // namespace engine
