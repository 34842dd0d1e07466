/*
 * Resolves an image name to a frame and draws that frame at the widget's content size.
 */
#include "engine/content/ImageView.h"

#include "engine/content/SpriteFrameCache.h"

namespace engine {

ImageView::ImageView() {
    setAnchorPoint({0.5f, 0.5f});
}

ImageView::~ImageView() = default;

ImageView* ImageView::create(std::string_view frame) {
    auto* view = new ImageView();
    view->init();
    view->loadTexture(frame);
    view->autorelease();
    return view;
}

void ImageView::loadTexture(std::string_view frame) {
    if (frame.empty()) {
        return;
    }
    // The name is stored before the lookup, so after a failed one getFrameName returns the new
    // name while getFrame is null, and the content size stays as it was.
    frameName_ = std::string(frame);
    frame_ = SpriteFrameCache::instance().findFrameOrImage(frame);
    if (frame_ && !customSize_) {
        setContentSize(frame_->getOriginalSize());
    }
}

void ImageView::setCustomSize(Size size) {
    // Nothing in this class clears the flag, so later images leave the size alone.
    customSize_ = true;
    setContentSize(size);
}

void ImageView::draw(RenderQueue& queue, const Transform& world, const DrawState& state) {
    if (frame_ && state.opacity > 0) {
        frame_->draw(queue, world, getContentSize(), state.color4());
    }
}

}  // namespace engine
