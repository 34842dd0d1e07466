/*
 * Converts points between design units and window pixels with one scale per axis. resize derives
 * both scales, and the two conversions use them as inverses of each other, flipping y around the
 * design height. The design size must not be zero, since the scales divide by it.
 */
#include "engine/backends/sdl/DesignViewport.h"

#include <algorithm>

namespace engine::sdl {

DesignViewport::DesignViewport(float designWidth, float designHeight, int pixelWidth,
                               int pixelHeight)
    : designWidth_(designWidth), designHeight_(designHeight) {
    resize(pixelWidth, pixelHeight);
}

void DesignViewport::resize(int pixelWidth, int pixelHeight) {
    // A minimised window may report a zero size; keep the mapping finite.
    pixelWidth_ = std::max(pixelWidth, 1);
    pixelHeight_ = std::max(pixelHeight, 1);
    scaleX_ = static_cast<float>(pixelWidth_) / designWidth_;
    scaleY_ = static_cast<float>(pixelHeight_) / designHeight_;
}

DesignViewport::Point DesignViewport::toPixels(Point design) const {
    // At 720 x 1280 on 360 x 640 pixels both scales are 0.5, so (100, 1280) becomes (50, 0).
    return {design.x * scaleX_, (designHeight_ - design.y) * scaleY_};
}

DesignViewport::Point DesignViewport::toDesign(Point pixel) const {
    return {pixel.x / scaleX_, designHeight_ - pixel.y / scaleY_};
}

}  // namespace engine::sdl
