/*
 * Turns engine textures into SDL textures when they are first asked for. Both public lookups go
 * through entryFor, which uploads when the slot table has no entry yet; upload gets a surface from
 * decode, copies it to the renderer and frees it. Threshold masks hang off the same entry but
 * decode the image again, since the surface is not kept after the upload. Releasing an entry
 * destroys its texture and its masks together.
 */
#include "engine/backends/sdl/TextureStore.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/FileSystem.h"
#include "engine/core/Texture.h"

namespace engine::sdl {

namespace {

// Takes ownership of the surface: the caller gets back either the same one or a converted
// replacement, the original being freed even if the conversion fails. Null passes through, so a
// failed decode can be handed straight in.
SDL_Surface* toRgba(SDL_Surface* surface) {
    if (surface == nullptr || surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

TextureStore::TextureStore(SDL_Renderer* renderer)
    : renderer_(renderer), slots_(&TextureStore::releaseEntry) {}

TextureStore::~TextureStore() = default;

void TextureStore::releaseEntry(Entry& entry) {
    if (entry.texture != nullptr) {
        SDL_DestroyTexture(entry.texture);
    }
    for (auto& [threshold, mask] : entry.masks) {
        if (mask != nullptr) {
            SDL_DestroyTexture(mask);
        }
    }
    entry = {};
}

TextureStore::Entry& TextureStore::entryFor(const Texture& texture) {
    return slots_.entryFor(texture, [&] { return upload(texture); });
}

SDL_Texture* TextureStore::textureFor(const Texture& texture) {
    return entryFor(texture).texture;
}

SDL_Surface* TextureStore::decode(const Texture& texture) const {
    if (texture.hasPixels()) {
        const int width = texture.getPixelWidth();
        const int height = texture.getPixelHeight();
        // Rows are tightly packed at four bytes a pixel, so a 2 by 3 image needs at least 24
        // bytes. The cast comes first so that the product is not computed in int.
        if (width <= 0 || height <= 0 ||
            texture.getPixels().size() < static_cast<std::size_t>(width) * height * 4) {
            return nullptr;
        }
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(texture.getPixels().data()), width, height, 32, width * 4,
            SDL_PIXELFORMAT_RGBA32);
        // A copy, so the surface does not depend on the texture's buffer staying put.
        SDL_Surface* copy = view != nullptr ? SDL_DuplicateSurface(view) : nullptr;
        SDL_FreeSurface(view);
        return copy;
    }
    // The content layer names file textures by their resolved path; a logical asset path
    // is accepted too.
    std::string path = texture.getName();
    // Opening the file is only a test of whether the name works as it stands; otherwise the file
    // system looks it up, and an empty answer ends in a null surface.
    if (SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb")) {
        SDL_RWclose(probe);
    } else {
        path = FileSystem::instance().fullPathFor(path);
    }
    return path.empty() ? nullptr : IMG_Load(path.c_str());
}

TextureStore::Entry TextureStore::upload(const Texture& texture) {
    Entry entry;
    if (SDL_Surface* surface = decode(texture)) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (entry.texture == nullptr) {
        std::fprintf(stderr, "vellomar: cannot load the texture \"%s\": %s\n",
                     texture.getName().c_str(),
                     texture.hasPixels() ? "bad pixel buffer" : IMG_GetError());
    } else {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    return entry;
}

SDL_Texture* TextureStore::thresholdMaskFor(const Texture& texture, float threshold) {
    Entry& entry = entryFor(texture);
    // Rounding to a whole step makes nearby thresholds share one mask: 0.5 gives 127.5 and so
    // level 128, as does 0.501. At that level alpha 129 becomes 255 and alpha 128 becomes 0.
    const int level = static_cast<int>(std::lround(std::clamp(threshold, 0.0f, 1.0f) * 255));
    if (auto found = entry.masks.find(level); found != entry.masks.end()) {
        return found->second;
    }
    SDL_Texture* mask = nullptr;
    if (SDL_Surface* surface = toRgba(decode(texture))) {
        auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
        for (int y = 0; y < surface->h; ++y) {
            // Rows are found through the pitch because a surface may pad them beyond four bytes a
            // pixel.
            std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch;
            for (int x = 0; x < surface->w; ++x) {
                std::uint8_t* p = row + x * 4;
                p[0] = p[1] = p[2] = 255;
                p[3] = p[3] > level ? 255 : 0;
            }
        }
        mask = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    // A null mask is stored as well, so a failed attempt is not repeated for this level.
    entry.masks[level] = mask;
    return mask;
}

std::size_t TextureStore::uploadedCount() const {
    std::size_t count = 0;
    for (const Entry& entry : slots_.entries()) {
        count += entry.texture != nullptr ? 1 : 0;
    }
    return count;
}

}  // namespace engine::sdl
