#pragma once

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RenderQueue.h"

namespace engine {

// A node that hides parts of its children: asked whether a point of the design area shows
// through it.
class Clipper {
public:
    virtual bool showsWorldPoint(Vec2 world) const = 0;

protected:
    ~Clipper() = default;
};

// Shows its children only where its stencil draws (or only where it does not, inverted).
//
// The stencil is any node: it is drawn into the mask with the clipping node's transform as
// its parent, and may at the same time be a child elsewhere in the tree (the board uses its
// tile layer both ways). The rule is kept in a pure form so that tests and the headless
// backend can ask what a player would see: a world point is inside the mask when it lies in
// one of the quads the stencil draws. Backends with pixels may also cut by alpha
// (`alphaThreshold` below 1); the pure rule looks at whole quads.
class ClippingNode : public Node, public Clipper {
public:
    static ClippingNode* create(Node* stencil = nullptr);

    void setStencil(Node* stencil) { stencil_ = stencil; }
    Node* getStencil() const { return stencil_.get(); }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    // Whether a point of the design area is inside this node's mask (before inversion) and
    // whether content drawn there shows through this node.
    bool isWorldPointInMask(Vec2 world) const;
    bool isWorldPointVisible(Vec2 world) const { return isWorldPointInMask(world) != inverted_; }
    bool showsWorldPoint(Vec2 world) const override { return isWorldPointVisible(world); }

    // Whether `node` shows at a world point as far as every clipping ancestor is concerned
    // (every Clipper above it: clipping nodes, clipping panels and scroll views). Nodes without
    // clipping ancestors are visible everywhere.
    static bool isVisibleThroughClipping(const Node* node, Vec2 world);

    void visit(RenderQueue& queue, const Transform& parentWorld,
               const DrawState& parentState) override;

protected:
    ClippingNode() = default;
    ~ClippingNode() override;

private:
    RefPtr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1.0f;
};

// The pure part of the rule: whether a point lies inside one of the quads of a command
// list (textured or solid; clip commands are ignored).
bool isPointInDrawnQuads(const std::vector<RenderCommand>& commands, Vec2 point);
bool isPointInQuad(const std::array<Vec2, 4>& corners, Vec2 point);

}  // namespace engine
