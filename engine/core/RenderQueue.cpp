/*
 * Turns drawing calls into commands appended to one list, so the order of calls is the order of
 * drawing. Quads are mapped through their transform when they are added, while the clip calls only
 * append markers; callers must therefore issue beginClip, clipContent and endClip in that order
 * around the mask and the content.
 */
#include "engine/core/RenderQueue.h"

namespace engine {

std::array<Vec2, 4> RenderQueue::corners(const Transform& t, Rect r) {
    // Each corner is mapped on its own, because a rotated rectangle can't be described by a
    // transformed minimum and maximum.
    return {t.apply({r.minX(), r.minY()}), t.apply({r.maxX(), r.minY()}),
            t.apply({r.maxX(), r.maxY()}), t.apply({r.minX(), r.maxY()})};
}

void RenderQueue::addTexturedQuad(const Texture* texture, const Transform& transform, Rect local,
                                  Rect uv, Color4B color, BlendMode blend) {
    RenderCommand c;
    c.kind = RenderKind::TexturedQuad;
    c.blend = blend;
    c.texture = texture;
    c.corners = corners(transform, local);
    c.uv = uv;
    c.color = color;
    commands_.push_back(c);
}

void RenderQueue::addSolidQuad(const Transform& transform, Rect local, Color4B color) {
    RenderCommand c;
    c.kind = RenderKind::SolidQuad;
    c.corners = corners(transform, local);
    c.color = color;
    commands_.push_back(c);
}

void RenderQueue::beginClip(bool inverted, float alphaThreshold) {
    RenderCommand c;
    c.kind = RenderKind::ClipBegin;
    c.inverted = inverted;
    c.alphaThreshold = alphaThreshold;
    commands_.push_back(c);
}

void RenderQueue::clipContent() {
    RenderCommand c;
    c.kind = RenderKind::ClipContent;
    commands_.push_back(c);
}

void RenderQueue::endClip() {
    RenderCommand c;
    c.kind = RenderKind::ClipEnd;
    commands_.push_back(c);
}

}  // namespace engine
