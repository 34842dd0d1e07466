/*
 * A button that draws one of up to three frames, chosen anew at each draw from its enabled and
 * highlighted state. The frames are looked up by name when loaded, and the normal one also sets
 * the content size unless a custom size was given.
 */
#include "engine/content/Button.h"

#include "engine/content/SpriteFrameCache.h"

namespace engine {

namespace {
// An empty name means no frame, and the cache is not asked.
SpriteFrame* lookUp(std::string_view name) {
    return name.empty() ? nullptr : SpriteFrameCache::instance().findFrameOrImage(name);
}
}  // namespace

Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
}

Button::~Button() = default;

Button* Button::create(std::string_view normal, std::string_view pressed,
                       std::string_view disabled) {
    auto* button = new Button();
    button->init();
    button->setTouchEnabled(true);
    button->loadTextures(normal, pressed, disabled);
    button->autorelease();
    return button;
}

void Button::loadTextures(std::string_view normal, std::string_view pressed,
                          std::string_view disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(std::string_view frame) {
    normal_ = lookUp(frame);
    if (normal_ && !customSize_) {
        setContentSize(normal_->getOriginalSize());
    }
}

void Button::loadTexturePressed(std::string_view frame) {
    pressed_ = lookUp(frame);
}

void Button::loadTextureDisabled(std::string_view frame) {
    disabled_ = lookUp(frame);
}

// The flag is never cleared here, so later calls to loadTextureNormal keep this size.
void Button::setCustomSize(Size size) {
    customSize_ = true;
    setContentSize(size);
}

// Disabled is tested before highlighted and so wins; a state without its own frame falls through
// to the next, ending at normal, which may be null.
SpriteFrame* Button::currentFrame() const {
    if (!isEnabled() && disabled_) {
        return disabled_.get();
    }
    if (isHighlighted() && pressed_) {
        return pressed_.get();
    }
    return normal_.get();
}

void Button::draw(RenderQueue& queue, const Transform& world, const DrawState& state) {
    SpriteFrame* frame = currentFrame();
    if (frame && state.opacity > 0) {
        frame->draw(queue, world, getContentSize(), state.color4());
    }
}

}  // namespace engine
