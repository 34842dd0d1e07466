#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Types.h"

namespace engine {

class Texture;

// What a frame draws, as a flat list of commands in painter's order. Nodes append commands
// from their draw hook during the tree visit; the backend consumes the list after the frame's
// logic. Coordinates are design units (y up): the backend maps the design area to its frame.
//
// Kinds:
// - TexturedQuad: `texture` sampled over `uv` (texture space 0..1, v = 0 at the top row of
//   the image), drawn on the four `corners` (bottom left, bottom right, top right, top left
//   of the image), multiplied by `color` (alpha included).
// - SolidQuad: the four `corners` filled with `color`.
// - ClipBegin / ClipContent / ClipEnd: stencil clipping. Commands between ClipBegin and
//   ClipContent draw nothing visible: they mark the mask (a textured quad marks only its
//   pixels with alpha above `alphaThreshold`). Commands between ClipContent and ClipEnd are
//   drawn only inside the mask (or only outside it when `inverted`). Clips nest; each level
//   keeps the mask of the levels around it.
enum class RenderKind : std::uint8_t {
    TexturedQuad,
    SolidQuad,
    ClipBegin,
    ClipContent,
    ClipEnd,
};

enum class BlendMode : std::uint8_t {
    Alpha,     // ordinary "over" blending with straight alpha
    Additive,  // glows and particles: source × alpha added to the destination
};

struct RenderCommand {
    RenderKind kind = RenderKind::SolidQuad;
    BlendMode blend = BlendMode::Alpha;
    bool inverted = false;        // ClipBegin: draw outside the mask instead
    float alphaThreshold = 1.0f;  // ClipBegin: 1 marks whole quads, lower values cut by alpha
    const Texture* texture = nullptr;
    std::array<Vec2, 4> corners{};  // bottom left, bottom right, top right, top left
    Rect uv{0, 0, 1, 1};
    Color4B color{};
};

class RenderQueue {
public:
    void clear() { commands_.clear(); }
    const std::vector<RenderCommand>& commands() const { return commands_; }
    std::size_t size() const { return commands_.size(); }

    void add(const RenderCommand& command) { commands_.push_back(command); }
    // The rectangle `local`, given in the space that `transform` maps to the design area.
    void addTexturedQuad(const Texture* texture, const Transform& transform, Rect local, Rect uv,
                         Color4B color, BlendMode blend = BlendMode::Alpha);
    void addSolidQuad(const Transform& transform, Rect local, Color4B color);
    void beginClip(bool inverted, float alphaThreshold);
    void clipContent();
    void endClip();

    static std::array<Vec2, 4> corners(const Transform& transform, Rect local);

private:
    std::vector<RenderCommand> commands_;
};

}  // namespace engine
