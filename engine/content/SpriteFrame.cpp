/*
 * Turns a rectangle of a texture into quads, undoing the trimming and the quarter turn a packer
 * may have applied. A draw call works out two rectangles, one in node space stretched to the
 * target size and one in texture coordinates, and both drawing paths end in the same step that
 * queues the quad. Rotation matters twice on the way: in the size of the texture rectangle and in
 * the order of the corners.
 */
#include "engine/content/SpriteFrame.h"

#include "engine/content/SpriteSheet.h"

#include <algorithm>

namespace engine {

SpriteFrame::~SpriteFrame() = default;

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    auto* frame = new SpriteFrame();
    frame->autorelease();
    frame->texture_ = texture;
    if (texture) {
        Size s(float(texture->getPixelWidth()), float(texture->getPixelHeight()));
        frame->trimmed_ = s;
        frame->original_ = s;
    }
    return frame;
}

SpriteFrame* SpriteFrame::createFromSheet(Texture* texture, const SheetFrame& f) {
    auto* frame = new SpriteFrame();
    frame->autorelease();
    frame->texture_ = texture;
    frame->texturePosition_ = {f.x, f.y};
    frame->trimmed_ = {f.width, f.height};
    frame->rotated_ = f.rotated;
    frame->offset_ = {f.offsetX, f.offsetY};
    // A source size of zero or less counts as not given, and the frame is then treated as
    // untrimmed.
    frame->original_ = {f.sourceWidth > 0 ? f.sourceWidth : f.width,
                        f.sourceHeight > 0 ? f.sourceHeight : f.height};
    return frame;
}

// Centres the trimmed image in the original box, then shifts it. An original of 100 × 80, a
// trimmed size of 60 × 40 and an offset of (5, -10) give x = 20 + 5 = 25 and y = 20 - 10 = 10.
Rect SpriteFrame::getLocalRect() const {
    return {(original_.width - trimmed_.width) / 2 + offset_.x,
            (original_.height - trimmed_.height) / 2 + offset_.y, trimmed_.width, trimmed_.height};
}

Rect SpriteFrame::getUvRect() const {
    if (!texture_ || texture_->getPixelWidth() <= 0 || texture_->getPixelHeight() <= 0) {
        return {0, 0, 1, 1};
    }
    float tw = float(texture_->getPixelWidth());
    float th = float(texture_->getPixelHeight());
    // The trimmed size is upright, so a turned frame swaps its sides here: a 60 × 40 image covers
    // 40 × 60 texture pixels.
    float w = rotated_ ? trimmed_.height : trimmed_.width;
    float h = rotated_ ? trimmed_.width : trimmed_.height;
    return {texturePosition_.x / tw, texturePosition_.y / th, w / tw, h / th};
}

Rect SpriteFrame::stretchedLocalRect(Size target) const {
    Rect local = getLocalRect();
    // The size test also guards the divisions below against an empty original size.
    if (original_.width <= 0 || original_.height <= 0 || target == original_) {
        return local;
    }
    float sx = target.width / original_.width;
    float sy = target.height / original_.height;
    return {local.origin.x * sx, local.origin.y * sy, local.size.width * sx,
            local.size.height * sy};
}

void SpriteFrame::draw(RenderQueue& queue, const Transform& world, Size target, Color4B colour,
                       BlendMode blend) const {
    emit(queue, world, stretchedLocalRect(target), getUvRect(), colour, blend);
}

void SpriteFrame::drawHorizontalPart(RenderQueue& queue, const Transform& world, Size target,
                                     Color4B colour, float from, float to) const {
    from = std::clamp(from, 0.0f, 1.0f);
    // The lower bound is the clamped start, so a reversed range shrinks to zero width, which emit
    // drops.
    to = std::clamp(to, from, 1.0f);
    Rect local = stretchedLocalRect(target);
    Rect uv = getUvRect();
    Rect part(local.origin.x + local.size.width * from, local.origin.y,
              local.size.width * (to - from), local.size.height);
    if (rotated_) {
        // The image's x axis runs down the texture for a rotated frame.
        uv = {uv.origin.x, uv.origin.y + uv.size.height * from, uv.size.width,
              uv.size.height * (to - from)};
    } else {
        // Cut by the same fractions as the local rectangle, so the slice shows its part of the
        // image unsqueezed. From 0.25 to 0.75 of a width of 0.4 starts 0.1 further in and is 0.2
        // wide.
        uv = {uv.origin.x + uv.size.width * from, uv.origin.y, uv.size.width * (to - from),
              uv.size.height};
    }
    emit(queue, world, part, uv, colour, BlendMode::Alpha);
}

void SpriteFrame::emit(RenderQueue& queue, const Transform& world, Rect local, Rect uv,
                       Color4B colour, BlendMode blend) const {
    // A frame without a texture can exist, since both factories accept null; it keeps its place
    // but queues nothing.
    if (!texture_ || local.size.width <= 0 || local.size.height <= 0) {
        return;
    }
    RenderCommand c;
    c.kind = RenderKind::TexturedQuad;
    c.blend = blend;
    c.texture = texture_.get();
    c.uv = uv;
    c.color = colour;
    std::array<Vec2, 4> upright = RenderQueue::corners(world, local);
    if (rotated_) {
        // The texture holds the image turned clockwise: the texture's bottom-left corner
        // shows the image's bottom-right one, and so on around.
        c.corners = {upright[1], upright[2], upright[3], upright[0]};
    } else {
        c.corners = upright;
    }
    queue.add(c);
}

}  // namespace engine
