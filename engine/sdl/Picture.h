// Picture.h — one picture as a renderer draws it: an SDL texture for a GPU renderer, or the
// premultiplied pixels the software compositor reads. The texture and text caches hold them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/sdl/Compositor.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct Picture {
    SDL_Texture* texture = nullptr;   // GPU renderers
    std::vector<uint32_t> pixels;     // software compositing: premultiplied ARGB, row after row
    int width = 0, height = 0;
    bool opaque = false;
    uint64_t serial = 0;              // new each time the pixels are made (NewPixelSerial)

    PixelImage Image() const { return {pixels.data(), width, height, width, opaque, serial}; }
};

// Makes `out` from `surface`, which it frees: a blended texture on `renderer`, or with
// `software` the surface's pixels premultiplied. Logs and returns false on failure.
bool MakePicture(SDL_Renderer* renderer, bool software, SDL_Surface* surface, Picture& out);
// The same from straight ARGB pixels (`width` × `height`, row after row), which it only reads; a
// software picture reuses the storage `out` already has.
bool MakePicture(SDL_Renderer* renderer, bool software, const uint32_t* argb, int width, int height, Picture& out);
void FreePicture(Picture& picture);

}  // namespace engine
