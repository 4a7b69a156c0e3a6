/*
 * Turns pixels into the form the active renderer draws: an SDL texture when `software` is false,
 * or a vector of premultiplied ARGB pixels when it is true. One overload takes over an SDL surface
 * and the other reads a plain ARGB array; for a GPU renderer the second wraps its array in a
 * surface and goes through the first. A software picture also gets its opaque flag from the
 * premultiplying pass and a new serial.
 */
#include "engine/sdl/Picture.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

bool MakePicture(SDL_Renderer* renderer, bool software, SDL_Surface* surface, Picture& out) {
    // With no surface `out` keeps what it had; past this check its old contents are gone even if
    // the call fails later.
    if (!surface) return false;
    FreePicture(out);
    if (!software) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        out.width = surface->w;
        out.height = surface->h;
        SDL_FreeSurface(surface);
        if (!texture) {
            Log::Error("Textures: cannot create a texture ({0})", SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        out.texture = texture;
        return true;
    }
    const SDL_PixelFormat& f = *surface->format;
    // A loss of 0 means the channel has all eight bits, so a mask and a shift are enough to read
    // it. Alpha's loss counts only when the format has alpha.
    const bool eightBitChannels = f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 &&
                                  (f.Amask == 0 || f.Aloss == 0);
    SDL_Surface* source = eightBitChannels ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!source) {
        Log::Error("Textures: cannot convert a picture ({0})", SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    // Read straight into the picture in its own channel order (a rasterised SVG is RGBA): no
    // converted copy of a large picture is made on the way.
    const SDL_PixelFormat& sf = *source->format;
    out.width = source->w;
    out.height = source->h;
    out.pixels.resize(size_t(source->w) * size_t(source->h));
    // Without an alpha mask each pixel would read as alpha 0, so full alpha is OR-ed in.
    const uint32_t alphaWhenNone = sf.Amask == 0 ? 0xFF000000u : 0;
    for (int y = 0; y < source->h; ++y) {
        // Rows are stepped by the pitch, which is in bytes and can exceed width × 4.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source->pixels) + y * source->pitch);
        uint32_t* to = out.pixels.data() + size_t(y) * size_t(source->w);
        if (sf.format == SDL_PIXELFORMAT_ARGB8888) {
            SDL_memcpy(to, row, size_t(source->w) * 4);
            continue;
        }
        for (int x = 0; x < source->w; ++x) {
            const uint32_t p = row[x];
            to[x] = alphaWhenNone | ((p & sf.Amask) >> sf.Ashift) << 24 | ((p & sf.Rmask) >> sf.Rshift) << 16 |
                    ((p & sf.Gmask) >> sf.Gshift) << 8 | ((p & sf.Bmask) >> sf.Bshift);
        }
    }
    out.opaque = Premultiply(out.pixels.data(), out.width, out.height, out.width);
    out.serial = NewPixelSerial();
    // Unless a conversion was made, `source` is the surface itself and must not be freed twice.
    if (source != surface) SDL_FreeSurface(source);
    SDL_FreeSurface(surface);
    return true;
}

bool MakePicture(SDL_Renderer* renderer, bool software, const uint32_t* argb, int width, int height, Picture& out) {
    if (!software) {
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, width * 4,
                                                               SDL_PIXELFORMAT_ARGB8888);
        if (!view) return false;
        return MakePicture(renderer, false, view, out);   // the texture copies the pixels
    }
    // Only a texture makes the picture start over: freeing a software picture here would throw
    // away the storage reused below.
    if (out.texture) FreePicture(out);
    out.width = width;
    out.height = height;
    // Storage reused for the next texts grows with room to spare: a label whose text changes
    // (a count that gains a digit) fits the storage it is made again in.
    const size_t count = size_t(width) * size_t(height);
    // A text of 1000 pixels that does not fit reserves 1500, so a next one of 1400 needs no
    // allocation.
    if (out.pixels.capacity() < count) out.pixels.reserve(count + count / 2);
    out.pixels.resize(count);
    std::copy(argb, argb + size_t(width) * size_t(height), out.pixels.begin());
    out.opaque = Premultiply(out.pixels.data(), width, height, width);
    out.serial = NewPixelSerial();
    return true;
}

void FreePicture(Picture& picture) {
    if (picture.texture) SDL_DestroyTexture(picture.texture);
    picture = Picture{};
}

}  // namespace engine
