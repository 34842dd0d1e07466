/*
 * Copies the renderer's pixels into a temporary surface and saves that as a PNG, returning the
 * first failure as text.
 */
#include "engine/backends/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl {

std::string saveScreenshot(SDL_Renderer* renderer, const std::string& path) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return std::string("cannot read the window size: ") + SDL_GetError();
    }
    // Three channels: the window's own alpha is meaningless and would make the PNG
    // partly transparent.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) {
        return std::string("out of memory for the screenshot: ") + SDL_GetError();
    }
    std::string error;
    // Reading uses the surface's own pitch because SDL pads rows to four bytes: 401 pixels take
    // 1203 bytes, but a row spans 1204. A failed read skips the save, so no file is written from
    // an unfilled surface.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels,
                             surface->pitch) != 0) {
        error = std::string("cannot read the window's pixels: ") + SDL_GetError();
    } else if (IMG_SavePNG(surface, path.c_str()) != 0) {
        error = "cannot write " + path + ": " + IMG_GetError();
    }
    // Both failures above fall through to here, so the surface is freed either way.
    SDL_FreeSurface(surface);
    return error;
}

}  // namespace engine::sdl
