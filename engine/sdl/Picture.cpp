#include "engine/sdl/Picture.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

bool MakePicture(SDL_Renderer* renderer, bool software, SDL_Surface* surface, Picture& out) {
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
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        Log::Error("Textures: cannot convert a picture ({0})", SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    out.width = argb->w;
    out.height = argb->h;
    out.pixels.resize(size_t(argb->w) * size_t(argb->h));
    for (int y = 0; y < argb->h; ++y)
        SDL_memcpy(out.pixels.data() + size_t(y) * size_t(argb->w),
                   static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch, size_t(argb->w) * 4);
    out.opaque = Premultiply(out.pixels.data(), out.width, out.height, out.width);
    out.serial = NewPixelSerial();
    if (argb != surface) SDL_FreeSurface(argb);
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
    if (out.texture) FreePicture(out);
    out.width = width;
    out.height = height;
    out.pixels.resize(size_t(width) * size_t(height));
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
