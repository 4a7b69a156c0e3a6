// Renderer.h — draws an engine's state with an SDL_Renderer (a window's, or the software one on
// a surface): the main camera's background, the world (sprites, tilemaps, particles) in sorting
// order, the camera's filter overlays, then every root canvas tree (images and text).
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/sdl/Compositor.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureCache.h"

namespace engine {

class Engine;
class Camera;
class Canvas;
class CameraFilter;
class Image;
class ParticleSystem;
class SpriteRenderer;
class Text;
class Tilemap;
class Transform;
struct SpriteData;

class Renderer {
public:
    // Draws through `target`, which must outlive this. While it lives, this renderer measures
    // UI text for the layout pass with its fonts. With `frame` (a surface of 32-bit pixels laid
    // out as ARGB8888, or XRGB8888 as a window's often is) it draws into the surface's pixels
    // itself, through the compositor, on up to `threads` threads (0: half the cores, at most 4),
    // and `target` may be null; only what changed since the frame before is drawn again.
    explicit Renderer(SDL_Renderer* target, SDL_Surface* frame = nullptr, int threads = 0);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into `content` (the engine's screen, in output pixels); the rest of the output is
    // black (letterbox bars).
    void Draw(Engine& engine, const SDL_Rect& content);
    // Reads `content` back from the current output and writes it as a PNG; logs on failure.
    bool SavePng(const SDL_Rect& content, const std::string& path);
    // Frees every texture (the device lost them, or memory runs short); they are made again
    // when next drawn.
    void DropTextures();

    // Compositor frames: another surface to draw on from the next frame (a window's new surface
    // after a resize), whose pixels are drawn whole at first.
    void SetFrame(SDL_Surface* frame);
    SDL_Surface* Frame() const { return frame_; }
    // Off: every frame is drawn whole (to compare, or to time a whole frame).
    void SetDamageTracking(bool on) { compositor_.SetDamageTracking(on); }
    // The next frame is drawn whole (someone else drew on the surface).
    void Invalidate() { compositor_.Invalidate(); }
    // See Compositor::SetPixelsPerThread.
    void SetPixelsPerThread(long long pixels) { compositor_.SetPixelsPerThread(pixels); }
    // What the last compositor frame drew, in frame pixels: none when nothing on it changed.
    const std::vector<PixelRect>& Damage() const { return compositor_.Damage(); }

    struct Stats {
        int quads = 0, batches = 0, textures = 0;
        size_t textureBytes = 0;
        // Drawing operations issued (a copy, a fill, a polygon, an SDL batch), with their
        // corners and triangles, and how often the picture changed from one to the next.
        int drawCalls = 0, setPassCalls = 0;
        int64_t vertices = 0, triangles = 0;
        // Compositor frames: pixels drawn again (0 when nothing changed), on how many threads.
        int64_t damagedPixels = 0;
        int threads = 0;
    };
    const Stats& LastFrame() const { return stats_; }

private:
    struct WorldItem {
        int order;
        int sequence;
        int kind;   // 0 sprite, 1 tilemap, 2 particles
        const void* item;
    };
    struct View;    // the camera's mapping of world to screen, for one frame
    struct Quad;    // four screen corners and their texture coordinates

    void DrawWorld(Engine& engine, const Camera& camera);
    // With `prepareOnly` the picture is made (or kept in use) and nothing is drawn.
    void DrawSprite(const View& view, const SpriteRenderer& s, bool prepareOnly = false);
    void DrawTilemap(const View& view, const Tilemap& map);
    void DrawParticles(const View& view, const ParticleSystem& p);
    void DrawFilter(const CameraFilter& f);
    void DrawCanvases(Engine& engine);
    void DrawTree(Transform& t, const Matrix4x4& parent, float alpha, SDL_Rect clip, bool clipped);
    void DrawImage(const Image& image, const Matrix4x4& m, float alpha);
    void DrawText(const Text& text, const Matrix4x4& m, float alpha);
    // The pixel size `text` is drawn at: its own, or smaller until it fits a box of the given pixels.
    int FittedPixels(const Text& text, const TextStyle& style, int boxWidth, int boxHeight);
    // What the desktop devices show in place of a phone's: the torch as a glow along the top
    // edge and a toast above the bottom edge.
    void DrawDeviceOverlay();

    // Picture of a sprite drawn base × ratio pixels on screen (base: without its object's own
    // scale) by `owner`; nullptr when it failed to load.
    const Picture* SpriteTexture(const SpriteData& sprite, float baseW, float baseH, float ratio, const void* owner);
    void DrawQuad(const Picture* texture, const Quad& q, SDL_Color color);
    void DrawPlaceholder(const Quad& q, float alpha);
    // A rounded rectangle drawn 1:1 as the `width` × `height` picture of it would be, from fills
    // and a picture of its corners; false (nothing drawn) when the quad is turned or scaled.
    bool DrawPanel(const Quad& q, int width, int height, int radius, uint32_t rgb, SDL_Color c);
    void FlushBatch(const Picture* texture);   // draws and empties the vertex batch
    // A quad of `texture` (corners as in Quad, the whole picture): batched for SDL, drawn at
    // once by the compositor.
    void AddBatchQuad(const Picture* texture, const Vector2 corners[4], SDL_Color color);
    void FillRect(SDL_FRect r, SDL_Color color);
    void CountDraw(const Picture* texture, int vertices, int triangles);
    void DrawGuiLabels(Engine& engine);
    void SetViewport(const SDL_Rect& viewport);
    float JoltNoise();   // -1 to 1
    Vector2 CanvasPoint(const Matrix4x4& m, float x, float y) const;   // local → screen pixels
    void ApplyClip(SDL_Rect clip, bool clipped);

    SDL_Renderer* sdl_;
    SDL_Surface* frame_;          // drawn by the compositor when set
    Compositor compositor_;
    SDL_Rect viewport_{};         // the compositor's viewport, in output pixels
    std::vector<Canvas*> canvases_;   // reused each frame
    const Engine* engine_ = nullptr;   // during Draw
    FontLibrary fonts_;
    TextureCache textures_;
    TextCache texts_;
    int screenW_ = 0, screenH_ = 0;
    float canvasScale_ = 1;
    // Software blits are several times faster without colour modulation, so there text and
    // rounded rectangles are made in their colour; a GPU tints for free.
    bool bakeColours_ = false;
    std::vector<WorldItem> worldItems_;
    std::vector<SDL_Vertex> batch_;
    std::vector<int> batchIndices_;
    std::vector<CameraFilter*> filters_;
    // The scale each owner last drew its sprite at: one that held half a second is rasterised at
    // exactly that size, one that changes in half-octave steps (so a scale tween re-rasterises a
    // few times, and a pulse's turning points none). A fixed table by the owner's address;
    // owners that share a slot only lose the exact size.
    struct DrawnRatio { const void* owner = nullptr; float ratio = 0; int frames = 0; };
    static constexpr size_t kRatioSlots = 4096;
    std::vector<DrawnRatio> drawnRatio_ = std::vector<DrawnRatio>(kRatioSlots);
    Stats stats_;
    const Picture* lastTexture_ = nullptr;
    uint32_t joltState_ = 0x9E3779B9u;
};

}  // namespace engine
