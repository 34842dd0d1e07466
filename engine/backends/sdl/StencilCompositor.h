#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace engine::sdl {

// Stencil clipping for SDL's renderer, which has no stencil buffer.
//
// Every clipping level owns two window-sized target textures. While the level's stencil is
// drawn, drawing goes into the first one (cleared to transparent), so its alpha channel
// becomes the mask: covered where the stencil drew. The clipped children then draw into the
// second one, also cleared to transparent; SDL's blending leaves premultiplied colour there.
// At the end the content is multiplied by the mask's alpha (or by its complement for an
// inverted stencil) and laid over the level below (the window or the enclosing level's
// content) with premultiplied "over" blending. Nothing of the children survives outside the
// stencil, and clipping levels nest.
//
// Hardware renderers do the masking with two custom blend modes. SDL's software renderer
// supports no custom blend modes; there the masking runs on the CPU over the pixels read
// back from the two targets, and the result is laid down in two passes (a shadow blended,
// then the light added), which costs a few milliseconds per clipping level and frame at the
// default window size.
class StencilCompositor {
public:
    explicit StencilCompositor(SDL_Renderer* renderer);
    ~StencilCompositor();
    StencilCompositor(const StencilCompositor&) = delete;
    StencilCompositor& operator=(const StencilCompositor&) = delete;

    // Opens a clipping level: what is drawn next forms its stencil.
    void beginStencil(bool inverted);
    // The stencil is complete: what is drawn next is clipped by it.
    void beginContent();
    // Masks the content and lays it over the level below.
    void end();

    // Closes every open level without drawing it (a frame whose commands did not balance)
    // and draws to the window again.
    void reset();

    std::size_t depth() const { return depth_; }
    // True while drawing must be dropped: inside a level whose textures could not be made.
    // Such a level shows nothing at all, so clipped content never leaks outside its stencil.
    bool discarding() const { return failedDepth_ > 0; }
    bool masksOnGpu() const { return gpu_; }

private:
    struct Level {
        SDL_Texture* stencil = nullptr;
        SDL_Texture* content = nullptr;
        bool inverted = false;
    };

    bool prepareLevel(std::size_t index);
    void releaseTextures();
    SDL_Texture* makeTarget() const;
    SDL_Texture* targetBelow() const;
    void drawOnto(SDL_Texture* target);
    void maskOnGpu(Level& level);
    void maskOnCpu(Level& level);
    SDL_Texture* makeStreaming(SDL_BlendMode mode) const;
    bool readTarget(SDL_Texture* target, std::vector<std::uint32_t>& pixels);

    SDL_Renderer* renderer_;
    std::vector<Level> levels_;
    std::size_t depth_ = 0;
    // Levels opened inside (and including) the first one that had no textures.
    std::size_t failedDepth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool gpu_ = false;
    SDL_BlendMode keepInside_;
    SDL_BlendMode keepOutside_;
    SDL_BlendMode premultipliedOver_;
    SDL_Texture* cpuShadow_ = nullptr;
    SDL_Texture* cpuLight_ = nullptr;
    std::vector<std::uint32_t> maskPixels_;
    std::vector<std::uint32_t> contentPixels_;
    std::vector<std::uint32_t> shadowPixels_;
};

}  // namespace engine::sdl
