#pragma once

#include <vector>

#include <SDL.h>

namespace engine::sdl {

// Collects quads that share a texture and a blend mode and hands them to SDL_RenderGeometry
// in one call. A frame of a board draws hundreds of sprites from a few sheets, so consecutive
// quads mostly share a texture. Anything that changes the render target or reads pixels must
// flush first.
class GeometryBatch {
public:
    enum class Blend { Normal, Additive };

    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Corners in drawing order around the quad (for example bottom left, bottom right, top
    // right, top left), in pixels; texture may be null for a plain coloured quad.
    void addQuad(SDL_Texture* texture, Blend blend, const SDL_Vertex (&corners)[4]);
    void flush();

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    Blend blend_ = Blend::Normal;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::sdl
