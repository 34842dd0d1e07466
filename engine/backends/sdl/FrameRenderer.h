#pragma once

#include <vector>

#include <SDL.h>

#include "engine/backends/sdl/DesignViewport.h"
#include "engine/backends/sdl/GeometryBatch.h"
#include "engine/backends/sdl/StencilCompositor.h"
#include "engine/backends/sdl/TextureStore.h"
#include "engine/core/RenderQueue.h"

namespace engine::sdl {

// Draws one frame's render commands with SDL's renderer: quads through SDL_RenderGeometry
// (batched while the texture and blend mode stay the same), clipping through the
// StencilCompositor. Design coordinates become pixels through the viewport.
class FrameRenderer {
public:
    explicit FrameRenderer(SDL_Renderer* renderer);

    // Clears the window to `background` and draws the commands; the caller presents.
    void draw(const RenderQueue& queue, const DesignViewport& viewport, Color4B background);

    TextureStore& textures() { return textures_; }
    const StencilCompositor& clipping() const { return clips_; }

private:
    struct OpenClip {
        bool markingStencil = true;
        float alphaThreshold = 1.0f;
    };

    void run(const RenderCommand& command);
    void drawQuad(const RenderCommand& command);
    void markStencil(const RenderCommand& command);
    void addQuad(SDL_Texture* texture, GeometryBatch::Blend blend, const RenderCommand& command,
                 Color4B color);
    bool markingStencil() const { return !open_.empty() && open_.back().markingStencil; }

    SDL_Renderer* renderer_;
    TextureStore textures_;
    GeometryBatch batch_;
    StencilCompositor clips_;
    std::vector<OpenClip> open_;
    const DesignViewport* viewport_ = nullptr;
};

}  // namespace engine::sdl
