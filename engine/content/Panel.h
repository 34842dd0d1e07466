#pragma once

#include "engine/content/ClippingNode.h"
#include "engine/content/Widget.h"

namespace engine {

// A container widget with a content size: the "ui" panels of dialogs and the items of
// list views. It may fill its rectangle with a background colour and may clip its
// children to its rectangle.
class Panel : public Widget, public Clipper {
public:
    static Panel* create();
    static Panel* create(Size size);

    void setBackgroundColor(Color4B colour);
    void removeBackgroundColor() { hasBackground_ = false; }
    bool hasBackgroundColor() const { return hasBackground_; }
    Color4B getBackgroundColor() const { return background_; }
    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }

    bool showsWorldPoint(Vec2 world) const override;
    void visit(RenderQueue& queue, const Transform& parentWorld,
               const DrawState& parentState) override;
    void draw(RenderQueue& queue, const Transform& world, const DrawState& state) override;

protected:
    Panel() = default;

    // Visits like a node, inside a clip of the content rectangle when clipping is on.
    void visitClipped(RenderQueue& queue, const Transform& parentWorld,
                      const DrawState& parentState, bool clip);

private:
    Color4B background_{0, 0, 0, 0};
    bool hasBackground_ = false;
    bool clipping_ = false;
};

}  // namespace engine
