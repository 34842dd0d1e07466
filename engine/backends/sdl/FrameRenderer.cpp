/*
 * Replays a render queue in order, sending quads to a batch and clip commands to a compositor.
 * open_ is the stack of clips begun and not yet ended; its top decides whether a quad is drawn as
 * picture or marks a stencil. Clip commands flush the batch before they touch the compositor, so
 * that pending quads land where they belong. viewport_ is set only while draw runs, and addQuad
 * relies on it.
 */
#include "engine/backends/sdl/FrameRenderer.h"

#include "engine/core/Texture.h"

namespace engine::sdl {

namespace {

// Opaque white leaves a mask texture's own colour and alpha unchanged when SDL multiplies them by
// the vertex colour.
constexpr Color4B kStencilMark{255, 255, 255, 255};

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), batch_(renderer), clips_(renderer) {}

void FrameRenderer::draw(const RenderQueue& queue, const DesignViewport& viewport,
                         Color4B background) {
    viewport_ = &viewport;
    // A null target is the window itself, so the clear can't hit a texture left as target.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer_);
    for (const RenderCommand& command : queue.commands()) {
        run(command);
    }
    // Pending quads must go out before the leftover clips are closed, while the layer they were
    // meant for is still current.
    batch_.flush();
    // A node that opened a clip without closing it must not keep the next frame clipped.
    while (!open_.empty()) {
        clips_.end();
        open_.pop_back();
    }
    clips_.reset();
    viewport_ = nullptr;
}

void FrameRenderer::run(const RenderCommand& command) {
    switch (command.kind) {
        case RenderKind::TexturedQuad:
        case RenderKind::SolidQuad:
            // Checked ahead of the stencil test, so discarded quads neither draw nor mark.
            if (clips_.discarding()) {
                return;
            }
            markingStencil() ? markStencil(command) : drawQuad(command);
            return;
        case RenderKind::ClipBegin:
            batch_.flush();
            clips_.beginStencil(command.inverted);
            open_.push_back({true, command.alphaThreshold});
            return;
        case RenderKind::ClipContent:
            batch_.flush();
            // Only the first ClipContent of a clip switches it from marking to drawing; a repeated
            // one, or one with no clip open, does no more than flush.
            if (!open_.empty() && open_.back().markingStencil) {
                open_.back().markingStencil = false;
                clips_.beginContent();
            }
            return;
        case RenderKind::ClipEnd:
            // An end without a begin is ignored, which keeps open_ and the compositor's nesting in
            // step.
            if (open_.empty()) {
                return;
            }
            batch_.flush();
            clips_.end();
            open_.pop_back();
            return;
    }
}

void FrameRenderer::drawQuad(const RenderCommand& command) {
    const auto blend = command.blend == BlendMode::Additive ? GeometryBatch::Blend::Additive
                                                            : GeometryBatch::Blend::Normal;
    if (command.kind == RenderKind::SolidQuad) {
        addQuad(nullptr, blend, command, command.color);
        return;
    }
    if (command.texture == nullptr) {
        return;
    }
    // A texture that yields no SDL texture drops its quad, and the rest of the frame still draws.
    if (SDL_Texture* texture = textures_.textureFor(*command.texture)) {
        addQuad(texture, blend, command, command.color);
    }
}

void FrameRenderer::markStencil(const RenderCommand& command) {
    // With a threshold of 1 a quad marks its whole rectangle whatever its pixels hold; below
    // that only its pixels with more alpha than the threshold.
    const float threshold = open_.back().alphaThreshold;
    if (command.kind == RenderKind::SolidQuad || threshold >= 1.0f) {
        addQuad(nullptr, GeometryBatch::Blend::Normal, command, kStencilMark);
        return;
    }
    if (command.texture == nullptr) {
        return;
    }
    if (SDL_Texture* mask = textures_.thresholdMaskFor(*command.texture, threshold)) {
        addQuad(mask, GeometryBatch::Blend::Normal, command, kStencilMark);
    }
}

void FrameRenderer::addQuad(SDL_Texture* texture, GeometryBatch::Blend blend,
                            const RenderCommand& command, Color4B color) {
    const Rect& uv = command.uv;
    // Corners run bottom left, bottom right, top right, top left of the image, and v grows
    // downwards from the image's top row.
    const float u[4] = {uv.minX(), uv.maxX(), uv.maxX(), uv.minX()};
    // With uv covering 0 to 1, the bottom left corner gets (0, 1) and the top left (0, 0), which
    // keeps the image upright.
    const float v[4] = {uv.maxY(), uv.maxY(), uv.minY(), uv.minY()};
    const SDL_Color tint{color.r, color.g, color.b, color.a};
    SDL_Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        const auto pixel = viewport_->toPixels({command.corners[i].x, command.corners[i].y});
        corners[i] = SDL_Vertex{{pixel.x, pixel.y}, tint, {u[i], v[i]}};
    }
    batch_.addQuad(texture, blend, corners);
}

}  // namespace engine::sdl
