#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Texture.h"
#include "engine/core/Types.h"

namespace engine {

struct SheetFrame;

// Implemented by nodes that show one frame picked by name (sprites, image views), so that
// timelines can switch their frames.
class FrameDisplay {
public:
    virtual void displayFrame(std::string_view frameName) = 0;

protected:
    ~FrameDisplay() = default;
};

// A named piece of a texture: a whole image file or one frame of a sprite sheet.
//
// Sizes are in texture pixels, which are design units at scale 1. The frame's content is
// its original (untrimmed) size; the trimmed image sits inside it shifted by `offset`
// from the centre (y up). A rotated frame is stored in the texture turned 90 degrees
// clockwise; drawing turns it back.
class SpriteFrame : public Ref {
public:
    // The whole texture as one frame.
    static SpriteFrame* createWithTexture(Texture* texture);
    static SpriteFrame* createFromSheet(Texture* texture, const SheetFrame& frame);

    Texture* getTexture() const { return texture_.get(); }
    // Upright size of the trimmed image, and where it lies in the texture (y down, rotated
    // frames occupy height × width there).
    Size getTrimmedSize() const { return trimmed_; }
    Vec2 getTexturePosition() const { return texturePosition_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return original_; }

    // Where the trimmed image lies in a node whose content size is the original size.
    Rect getLocalRect() const;
    // The texture coordinates of the trimmed image (0..1, v = 0 at the top row).
    Rect getUvRect() const;

    // Appends the frame as a textured quad for a node of content size `target` (the image
    // is stretched when that differs from the original size).
    void draw(RenderQueue& queue, const Transform& world, Size target, Color4B colour,
              BlendMode blend = BlendMode::Alpha) const;
    // Only the horizontal slice [from, to] (fractions of the width, 0 = left edge) of the
    // image: what a loading bar shows.
    void drawHorizontalPart(RenderQueue& queue, const Transform& world, Size target, Color4B colour,
                            float from, float to) const;

protected:
    SpriteFrame() = default;
    ~SpriteFrame() override;

private:
    void emit(RenderQueue& queue, const Transform& world, Rect local, Rect uv, Color4B colour,
              BlendMode blend) const;
    Rect stretchedLocalRect(Size target) const;

    RefPtr<Texture> texture_;
    Vec2 texturePosition_;
    Size trimmed_;
    bool rotated_ = false;
    Vec2 offset_;
    Size original_;
};

}  // namespace engine
