// Renderer.h — draws an engine's state with an SDL_Renderer (a window's, or the software one on
// a surface): the main camera's background, the world (sprites, tilemaps, particles) in sorting
// order, the camera's filter overlays, then every root canvas tree (images and text).
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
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
    // UI text for the layout pass with its fonts.
    explicit Renderer(SDL_Renderer* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into `content` (the engine's screen, in output pixels); the rest of the output is
    // black (letterbox bars).
    void Draw(Engine& engine, const SDL_Rect& content);
    // Reads `content` back from the current output and writes it as a PNG; logs on failure.
    bool SavePng(const SDL_Rect& content, const std::string& path);
    // Frees every texture (the device lost them); they are made again when next drawn.
    void DropTextures();

    struct Stats { int quads = 0, batches = 0, textures = 0; };
    const Stats& LastFrame() const { return stats_; }

private:
    struct WorldItem {
        int order;
        int kind;   // 0 sprite, 1 tilemap, 2 particles
        const void* item;
    };
    struct View;    // the camera's mapping of world to screen, for one frame
    struct Quad;    // four screen corners and their texture coordinates

    void DrawWorld(Engine& engine, const Camera& camera);
    void DrawSprite(const View& view, const SpriteRenderer& s);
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

    // Texture of a sprite drawn base × ratio pixels on screen (base: without its object's own
    // scale); nullptr when it failed to load.
    SDL_Texture* SpriteTexture(const SpriteData& sprite, float baseW, float baseH, float ratio);
    void DrawQuad(SDL_Texture* texture, const Quad& q, SDL_Color color);
    void DrawPlaceholder(const Quad& q, float alpha);
    void FlushBatch(SDL_Texture* texture);   // draws and empties the vertex batch
    void AddBatchQuad(const Vector2 corners[4], SDL_Color color);
    Vector2 CanvasPoint(const Matrix4x4& m, float x, float y) const;   // local → screen pixels
    void ApplyClip(SDL_Rect clip, bool clipped);

    SDL_Renderer* sdl_;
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
    Stats stats_;
};

}  // namespace engine
