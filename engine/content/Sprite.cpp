/*
 * Keeps a sprite's frame and its content size in step, and hands both to the frame at draw time.
 * The factories build an autoreleased node and pass it to one of the two setters; the one that
 * takes a name resolves it through the shared frame cache first. The quad is made by the frame,
 * which stretches to whatever content size the node has by then.
 */
#include "engine/content/Sprite.h"

#include "engine/content/SpriteFrameCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->init();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(std::string_view frameName) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frameName);
    return sprite;
}

Sprite* Sprite::createWithFile(std::string_view imagePath) {
    return createWithSpriteFrameName(imagePath);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

void Sprite::setSpriteFrame(std::string_view frameName) {
    if (frameName.empty()) {
        return;
    }
    SpriteFrame* frame = SpriteFrameCache::instance().findFrameOrImage(frameName);
    // Stored even when null, so a failed lookup takes the old picture away.
    frame_ = frame;
    frameName_ = std::string(frameName);
    if (frame) {
        setContentSize(frame->getOriginalSize());
    }
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    frameName_.clear();
    if (frame) {
        setContentSize(frame->getOriginalSize());
    }
}

void Sprite::draw(RenderQueue& queue, const Transform& world, const DrawState& state) {
    if (!frame_ || state.opacity == 0) {
        return;
    }
    Size size = getContentSize();
    Transform t = world;
    // For a width of 100 flipped in x, local x 30 becomes -30 + 100 = 70.
    if (flipX_ || flipY_) {
        // Mirror inside the content box so the sprite stays where it was.
        t = world *
            Transform{
                flipX_ ? -1.0f : 1.0f,      0, 0, flipY_ ? -1.0f : 1.0f, flipX_ ? size.width : 0.0f,
                flipY_ ? size.height : 0.0f};
    }
    frame_->draw(queue, t, size, state.color4(), blend_);
}

}  // namespace engine
