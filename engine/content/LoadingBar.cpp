/*
 * Draws a horizontal share of one image, cut to the percentage, with the widget's size taken from
 * the image until setCustomSize fixes it.
 */
#include "engine/content/LoadingBar.h"

#include <algorithm>

#include "engine/content/SpriteFrameCache.h"

namespace engine {

LoadingBar::LoadingBar() {
    setAnchorPoint({0.5f, 0.5f});
}

LoadingBar::~LoadingBar() = default;

LoadingBar* LoadingBar::create(std::string_view frame, float percent) {
    auto* bar = new LoadingBar();
    bar->init();
    bar->loadTexture(frame);
    bar->setPercent(percent);
    bar->autorelease();
    return bar;
}

void LoadingBar::loadTexture(std::string_view frame) {
    // An empty name clears the image, and draw then shows nothing; the content size stays as it
    // was.
    frame_ = frame.empty() ? nullptr : SpriteFrameCache::instance().findFrameOrImage(frame);
    if (frame_ && !customSize_) {
        setContentSize(frame_->getOriginalSize());
    }
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::setCustomSize(Size size) {
    customSize_ = true;
    setContentSize(size);
}

void LoadingBar::draw(RenderQueue& queue, const Transform& world, const DrawState& state) {
    if (!frame_ || percent_ <= 0 || state.opacity == 0) {
        return;
    }
    float part = percent_ / 100.0f;
    // The shown range is a fraction of the width: 25 percent gives 0 to 0.25 from the left, or
    // 0.75 to 1 from the right.
    float from = direction_ == Direction::Left ? 0.0f : 1.0f - part;
    frame_->drawHorizontalPart(queue, world, getContentSize(), state.color4(), from, from + part);
}

}  // namespace engine
