/*
 * Shows a two-state box from up to five frames and flips its state when a touch is released inside
 * it. Loading resolves the names to frames and takes the content size from one of them. Each draw
 * then picks a background and, while selected, a cross from the state at that moment, so a state
 * change needs no reload.
 */
#include "engine/content/CheckBox.h"

#include "engine/content/SpriteFrameCache.h"

namespace engine {

namespace {
// An empty name gives null without asking the cache, so loadTextures clears the slots of frames
// that were not given.
SpriteFrame* lookUp(std::string_view name) {
    return name.empty() ? nullptr : SpriteFrameCache::instance().findFrameOrImage(name);
}
}  // namespace

CheckBox::CheckBox() {
    setAnchorPoint({0.5f, 0.5f});
}

CheckBox::~CheckBox() = default;

CheckBox* CheckBox::create(std::string_view background, std::string_view cross) {
    auto* box = new CheckBox();
    box->init();
    box->setTouchEnabled(true);
    box->loadTextures(background, {}, cross);
    box->autorelease();
    return box;
}

void CheckBox::loadTextures(std::string_view background, std::string_view backgroundSelected,
                            std::string_view cross, std::string_view backgroundDisabled,
                            std::string_view crossDisabled) {
    background_ = lookUp(background);
    backgroundSelected_ = lookUp(backgroundSelected);
    cross_ = lookUp(cross);
    backgroundDisabled_ = lookUp(backgroundDisabled);
    crossDisabled_ = lookUp(crossDisabled);
    // The background decides the size and the cross stands in when there is none. With neither,
    // the size stays as it was.
    SpriteFrame* sizing = background_ ? background_.get() : cross_.get();
    if (sizing && !customSize_) {
        setContentSize(sizing->getOriginalSize());
    }
}

void CheckBox::setCustomSize(Size size) {
    customSize_ = true;
    setContentSize(size);
}

void CheckBox::onReleasedInside() {
    // The listener may drop the last other reference to the box; this one keeps it alive until the
    // function returns.
    RefPtr<CheckBox> keep(this);
    selected_ = !selected_;
    Widget::onReleasedInside();
    if (callback_) {
        // Called through a copy, so a listener that replaces callback_ does not destroy the
        // function that is running.
        auto callback = callback_;
        callback(this, selected_ ? EventType::Selected : EventType::Unselected);
    }
}

void CheckBox::draw(RenderQueue& queue, const Transform& world, const DrawState& state) {
    if (state.opacity == 0) {
        return;
    }
    Size size = getContentSize();
    bool disabled = !isEnabled();
    SpriteFrame* back = background_.get();
    // A disabled, selected box without a disabled background falls through to the next test and
    // can still show the selected one.
    if (disabled && backgroundDisabled_) {
        back = backgroundDisabled_.get();
    } else if ((isHighlighted() || selected_) && backgroundSelected_) {
        back = backgroundSelected_.get();
    }
    if (back) {
        back->draw(queue, world, size, state.color4());
    }
    if (selected_) {
        SpriteFrame* cross = disabled && crossDisabled_ ? crossDisabled_.get() : cross_.get();
        if (cross) {
            cross->draw(queue, world, size, state.color4());
        }
    }
}

}  // namespace engine
