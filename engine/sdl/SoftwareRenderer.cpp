/*
 * Owns a memory surface and the Renderer that draws into it, and reads pixels and screenshots back
 * from it. Draw goes through Prepare, which rebuilds both when the engine's screen size changes.
 * The drawn_ flag ties the rest together: it is cleared with the surface and set after a draw, so
 * the readers never hand out a surface that holds no frame.
 */
#include "engine/sdl/SoftwareRenderer.h"

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/sdl/Renderer.h"

namespace engine {

// Made at once (on a pixel) so that UI layout measures text with the real font from the
// first frame on; the first Draw resizes it to the screen.
SoftwareRenderer::SoftwareRenderer(bool sdlPath, int threads) : sdlPath_(sdlPath), threads_(threads) { Prepare(1, 1); }

SoftwareRenderer::~SoftwareRenderer() { Release(); }

// The order matters: the Renderer holds pointers to the other two, and SDL's renderer draws into
// the surface, so each goes before what it uses.
void SoftwareRenderer::Release() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    sdl_ = nullptr;
    surface_ = nullptr;
    drawn_ = false;
}

bool SoftwareRenderer::Prepare(int width, int height) {
    // An unchanged size keeps the surface and the last frame in it.
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    Release();
    if (width <= 0 || height <= 0) {
        Log::Error("Software renderer: the screen is {0}×{1}; nothing to draw on", width, height);
        return false;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL's own software renderer only for its path; the compositor needs nothing but the pixels.
    sdl_ = surface_ && sdlPath_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!surface_ || (sdlPath_ && !sdl_)) {
        Log::Error("Software renderer: {0}", SDL_GetError());
        // Frees a surface whose SDL renderer could not be made, so no half-built state stays
        // behind.
        Release();
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdl_, sdlPath_ ? nullptr : surface_, threads_);
    // A new Renderer knows none of the earlier settings, so the stored ones are applied again
    // after each rebuild.
    if (!sdlPath_) renderer_->SetDamageTracking(tracking_);
    if (pixelsPerThread_ > 0) renderer_->SetPixelsPerThread(pixelsPerThread_);
    return true;
}

void SoftwareRenderer::SetPixelsPerThread(long long pixels) {
    pixelsPerThread_ = pixels;
    if (renderer_) renderer_->SetPixelsPerThread(pixels);
}

const uint32_t* SoftwareRenderer::Pixels() const {
    return surface_ && drawn_ ? static_cast<const uint32_t*>(surface_->pixels) : nullptr;
}

void SoftwareRenderer::SetDamageTracking(bool on) {
    tracking_ = on;
    if (renderer_ && !sdlPath_) renderer_->SetDamageTracking(on);
}

void SoftwareRenderer::Draw(Engine& engine) {
    if (!Prepare(engine.ScreenWidth(), engine.ScreenHeight())) return;
    renderer_->Draw(engine, SDL_Rect{0, 0, surface_->w, surface_->h});
    drawn_ = true;
}

bool SoftwareRenderer::SaveScreenshot(Engine& engine, const std::string& path) {
    // A frame already drawn at the current size is saved as it is, without drawing the engine's
    // newer state.
    bool sameSize = surface_ && surface_->w == engine.ScreenWidth() && surface_->h == engine.ScreenHeight();
    if (!drawn_ || !sameSize) Draw(engine);
    if (!drawn_) {
        Log::Error("Screenshot {0}: nothing was drawn", path);
        return false;
    }
    return renderer_->SavePng(SDL_Rect{0, 0, surface_->w, surface_->h}, path);
}

Color SoftwareRenderer::PixelAt(int x, int y) const {
    if (!surface_ || !drawn_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
    // The pitch is in bytes and may exceed the width times 4, hence the byte arithmetic: with a
    // pitch of 400, pixel (2, 1) lies at byte 408.
    uint32_t p = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                     y * surface_->pitch + x * 4);
    return Color::FromBytes(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255);
}

// 1 until the first Draw, and 0 after a failed Prepare.
int SoftwareRenderer::Width() const { return surface_ ? surface_->w : 0; }
int SoftwareRenderer::Height() const { return surface_ ? surface_->h : 0; }

}  // namespace engine
