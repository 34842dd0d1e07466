#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

namespace engine {
class Texture;
}

namespace engine::sdl {

// The GPU side of the engine's textures. A texture with pixels in memory (text, generated
// images) is uploaded from them; one without is loaded from the file its name gives, through
// SDL_image. Either happens on first use; the SDL texture is then remembered in the engine
// texture's backend slot, so later frames find it without a lookup, and it is freed when the
// engine texture goes away.
//
// The slot holds this store's generation next to an index: a texture that outlived an earlier
// window (tests open several) is uploaded again instead of pointing at a freed GPU texture.
// A file that cannot be loaded is reported once on stderr and then drawn as nothing.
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

    static void onTextureReleased(Texture& texture);
    Entry* entryFor(const Texture& texture);
    std::size_t upload(const Texture& texture);
    SDL_Surface* decode(const Texture& texture) const;
    void releaseEntry(Entry& entry);

    SDL_Renderer* renderer_;
    std::uint32_t generation_;
    std::vector<Entry> entries_;
    std::vector<std::size_t> freeEntries_;

    static TextureStore* active_;
};

}  // namespace engine::sdl
