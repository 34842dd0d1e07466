#pragma once

#include <string>
#include <string_view>

#include "engine/content/SpriteFrame.h"
#include "engine/core/Node.h"

namespace engine {

// A node that draws one sprite frame (or a whole image file) over its content size.
//
// The content size follows the frame's original size whenever a frame is set. A name that
// names no frame and no image leaves the sprite without a frame: it keeps its size, draws
// nothing and never fails, so a missing asset only makes a blank spot. The anchor point
// starts at the centre.
class Sprite : public Node, public FrameDisplay {
public:
    static Sprite* create();
    // A frame of a loaded sheet, or the image file of that logical path.
    static Sprite* createWithSpriteFrameName(std::string_view frameName);
    static Sprite* createWithFile(std::string_view imagePath);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    // Looks the name up like createWithSpriteFrameName; the display is left unchanged when
    // the name is empty, and cleared when nothing has that name.
    void setSpriteFrame(std::string_view frameName);
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The name it was last given (empty when set from a frame object).
    const std::string& getSpriteFrameName() const { return frameName_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }
    void setFlippedX(bool flipped) { flipX_ = flipped; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void displayFrame(std::string_view frameName) override { setSpriteFrame(frameName); }
    void draw(RenderQueue& queue, const Transform& world, const DrawState& state) override;

protected:
    Sprite();
    ~Sprite() override;

private:
    RefPtr<SpriteFrame> frame_;
    std::string frameName_;
    BlendMode blend_ = BlendMode::Alpha;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
