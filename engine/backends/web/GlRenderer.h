#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "engine/backends/web/WebTextures.h"
#include "engine/core/RenderQueue.h"

namespace engine::web {

// Draws the engine's render queue with WebGL 1 onto the canvas's drawing buffer:
//
// - textured and solid quads go through one shader (solid quads sample a white pixel), in
//   batches of consecutive quads with the same texture, blend mode and mask rule; corners
//   are design units, mapped to the whole drawing buffer (x and y stretched on their own,
//   as on the desktop); the command's colour, opacity included, multiplies the texel;
// - `Alpha` is straight-alpha "over", `Additive` adds source × alpha;
// - clipping uses the stencil buffer, one bit per nesting level (eight levels): ClipBegin
//   clears the level's bit and its mask quads set it (whole quads, or with an alpha
//   threshold below 1 only their texels above it); the clipped content is drawn where every
//   open level's bit is set (clear, for an inverted level). So clipped content blends
//   exactly as unclipped content does, and nested clips show only where all stencils are.
//   Levels deeper than eight show nothing; a frame that leaves a clip open is closed at
//   its end.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when the shaders do not build (the reason is on stderr).
    bool ok() const { return program_ != 0; }

    void draw(const RenderQueue& queue, int pixelWidth, int pixelHeight, Size design);
    WebTextures& textures() { return textures_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Clip {
        bool inverted = false;
        float threshold = 1;
        bool marking = true;
        std::uint8_t bit = 0;  // 0: deeper than the stencil has bits, shows nothing
    };

    void run(const RenderCommand& command);
    void quad(const RenderCommand& command);
    void markStencil(const RenderCommand& command);
    void add(GLuint texture, BlendMode blend, float cut, const RenderCommand& command,
             Color4B color);
    void flush();
    void beginClip(const RenderCommand& command);
    void beginContent();
    void endClip();
    void applyStencil();
    bool discarding() const;

    WebTextures textures_;
    GLuint program_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLint scaleUniform_ = -1;
    GLint cutUniform_ = -1;
    std::vector<Vertex> vertices_;
    GLuint batchTexture_ = 0;
    BlendMode batchBlend_ = BlendMode::Alpha;
    float batchCut_ = -1;
    std::vector<Clip> clips_;
};

}  // namespace engine::web
