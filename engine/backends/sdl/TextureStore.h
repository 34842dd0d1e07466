#pragma once

#include <string>
#include <unordered_map>

#include <SDL.h>

#include "engine/backends/common/TextureSlots.h"

namespace engine::sdl {

// The GPU side of the engine's textures. A texture with pixels in memory (text, generated
// images) is uploaded from them; one without is loaded from the file its name gives, through
// SDL_image. Either happens on first use; the SDL texture and its masks are then found again
// through the engine texture's backend slot (TextureSlots), and freed when the engine
// texture goes away. A file that cannot be loaded is reported once on stderr and then drawn
// as nothing.
class TextureStore {
public:
    explicit TextureStore(SDL_Renderer* renderer);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // The SDL texture to draw `texture` with, or null when it has none.
    SDL_Texture* textureFor(const Texture& texture);

    // A white copy of the texture whose alpha is 255 where the original's alpha is above
    // `threshold` (0..1) and 0 elsewhere: the mask a stencil with that alpha threshold marks.
    SDL_Texture* thresholdMaskFor(const Texture& texture, float threshold);

    std::size_t uploadedCount() const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::unordered_map<int, SDL_Texture*> masks;  // by threshold in 1/255 steps
    };

    static void releaseEntry(Entry& entry);
    Entry& entryFor(const Texture& texture);
    Entry upload(const Texture& texture);
    SDL_Surface* decode(const Texture& texture) const;

    SDL_Renderer* renderer_;
    TextureSlots<Entry> slots_;
};

}  // namespace engine::sdl
