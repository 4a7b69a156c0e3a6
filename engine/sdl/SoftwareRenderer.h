// SoftwareRenderer.h — draws frames with the engine's compositor (the window's own drawing path)
// into a memory surface the size of the engine's screen: no window and no video subsystem, so
// headless runs and tests take screenshots anywhere. Attach it to a HeadlessBackend, or call Draw
// and SaveScreenshot directly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Backend.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Renderer;

class SoftwareRenderer final : public FrameRenderer {
public:
    // Draws through the engine's compositor on `threads` threads (0: the compositor's choice);
    // `sdlPath` draws through SDL's own software renderer instead (slower; kept to compare).
    explicit SoftwareRenderer(bool sdlPath = false, int threads = 0);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    void Draw(Engine& engine) override;
    bool SaveScreenshot(Engine& engine, const std::string& path) override;
    // On (the default), a frame draws only what changed since the one before, as the window
    // does; off, every frame is drawn whole.
    void SetDamageTracking(bool on);
    void SetPixelsPerThread(long long pixels);   // see Compositor::SetPixelsPerThread
    // The last frame's pixels (ARGB words, Width() a row), for comparing frames whole.
    const uint32_t* Pixels() const;

    // The last frame's colour at a screen pixel (alpha 1); clear outside the frame.
    Color PixelAt(int x, int y) const;
    int Width() const;
    int Height() const;
    Renderer* GetRenderer() const { return renderer_.get(); }   // nullptr before the first frame

private:
    bool Prepare(int width, int height);   // (re)makes the surface at the screen size
    void Release();
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool sdlPath_;
    int threads_;
    bool tracking_ = true;
    long long pixelsPerThread_ = 0;   // 0: the compositor's own
    bool drawn_ = false;
};

}  // namespace engine
