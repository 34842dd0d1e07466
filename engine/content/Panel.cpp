/*
 * Fills a rectangle with a tinted colour and can hide what its children draw outside it. Without
 * clipping, visiting is left to Node; with clipping, visitClipped goes through the steps itself so
 * that it can put them between the queue's clip calls. showsWorldPoint answers by the same
 * rectangle and the clipping flag.
 */
#include "engine/content/Panel.h"

#include "engine/core/RenderQueue.h"

namespace engine {

Panel* Panel::create() {
    auto* panel = new Panel();
    panel->init();
    panel->autorelease();
    return panel;
}

Panel* Panel::create(Size size) {
    Panel* panel = create();
    panel->setContentSize(size);
    return panel;
}

void Panel::setBackgroundColor(Color4B colour) {
    background_ = colour;
    hasBackground_ = true;
}

bool Panel::showsWorldPoint(Vec2 world) const {
    if (!clipping_) {
        return true;
    }
    Size size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(world));
}

void Panel::draw(RenderQueue& queue, const Transform& world, const DrawState& state) {
    Size size = getContentSize();
    if (!hasBackground_ || size.width <= 0 || size.height <= 0) {
        return;
    }
    Color4B c = background_;
    // Multiplying before dividing keeps the fraction: 200 tinted by 128 gives 25600 / 255 = 100.
    c.r = std::uint8_t(c.r * state.color.r / 255);
    c.g = std::uint8_t(c.g * state.color.g / 255);
    c.b = std::uint8_t(c.b * state.color.b / 255);
    c.a = std::uint8_t(c.a * state.opacity / 255);
    queue.addSolidQuad(world, {0, 0, size.width, size.height}, c);
}

void Panel::visit(RenderQueue& queue, const Transform& parentWorld, const DrawState& parentState) {
    visitClipped(queue, parentWorld, parentState, clipping_);
}

void Panel::visitClipped(RenderQueue& queue, const Transform& parentWorld,
                         const DrawState& parentState, bool clip) {
    if (!isVisible()) {
        return;
    }
    if (!clip) {
        Node::visit(queue, parentWorld, parentState);
        return;
    }
    sortChildren();
    const Transform world = parentWorld * getNodeToParentTransform();
    const DrawState state = cascade(parentState);
    Size size = getContentSize();
    queue.beginClip(false, 1.0f);
    // This quad is the clip shape, not something to see; drawing after clipContent is limited to
    // it until endClip.
    queue.addSolidQuad(world, {0, 0, size.width, size.height}, {255, 255, 255, 255});
    queue.clipContent();
    // The two passes put some children under the background and the rest over it.
    visitChildren(queue, world, state, true);
    draw(queue, world, state);
    visitChildren(queue, world, state, false);
    queue.endClip();
}

}  // namespace engine
