/*
 * Gathers quads as indexed triangles and draws them together. addQuad flushes when texture or
 * blend mode changes, so quads keep their order. The batch holds only the texture's pointer, so
 * the texture must live until the flush.
 */
#include "engine/backends/sdl/GeometryBatch.h"

namespace engine::sdl {

void GeometryBatch::addQuad(SDL_Texture* texture, Blend blend, const SDL_Vertex (&corners)[4]) {
    if (!vertices_.empty() && (texture != texture_ || blend != blend_)) {
        flush();
    }
    texture_ = texture;
    blend_ = blend;
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    // Two triangles share the diagonal; a second quad starts at 4 and adds 4, 5, 6, 4, 6, 7.
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(first + corner);
    }
}

void GeometryBatch::flush() {
    if (vertices_.empty()) {
        return;
    }
    const SDL_BlendMode mode = blend_ == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // SDL takes the blend mode from the texture when there is one, otherwise from the renderer's
    // draw state.
    if (texture_ != nullptr) {
        SDL_SetTextureBlendMode(texture_, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine::sdl
