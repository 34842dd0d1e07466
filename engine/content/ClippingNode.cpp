/*
 * Brackets a node's drawing with clip commands and works out, without a backend, which points show
 * through. A visit queues the stencil, then the content, inside one begin and end pair. The point
 * test visits the same stencil into a throwaway queue and checks the quads that come out, so
 * drawing and testing rest on the same geometry.
 */
#include "engine/content/ClippingNode.h"

namespace engine {

ClippingNode::~ClippingNode() = default;

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->init();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

namespace {

// The stencil marks the mask whatever the clipping node's own fade: a faded board must not
// let its pieces escape the tiles.
const DrawState kStencilState{255, Color3B::white()};

}  // namespace

void ClippingNode::visit(RenderQueue& queue, const Transform& parentWorld,
                         const DrawState& parentState) {
    if (!isVisible()) {
        return;
    }
    sortChildren();
    const Transform world = parentWorld * getNodeToParentTransform();
    const DrawState state = cascade(parentState);
    // The order carries the meaning: what is queued before clipContent forms the mask, and what
    // follows up to endClip is cut by it.
    queue.beginClip(inverted_, alphaThreshold_);
    if (stencil_) {
        stencil_->visit(queue, world, kStencilState);
    }
    queue.clipContent();
    visitChildren(queue, world, state, true);
    draw(queue, world, state);
    visitChildren(queue, world, state, false);
    queue.endClip();
}

bool ClippingNode::isWorldPointInMask(Vec2 world) const {
    if (!stencil_) {
        // With no stencil the mask is empty, so nothing shows through a plain node and everything
        // shows through an inverted one.
        return false;
    }
    RenderQueue mask;
    stencil_->visit(mask, getNodeToWorldTransform(), kStencilState);
    return isPointInDrawnQuads(mask.commands(), world);
}

bool ClippingNode::isVisibleThroughClipping(const Node* node, Vec2 world) {
    // The walk starts at the parent, so a clipping node is not tested against its own mask. A null
    // node counts as visible.
    for (const Node* p = node ? node->getParent() : nullptr; p; p = p->getParent()) {
        if (const auto* clipper = dynamic_cast<const Clipper*>(p)) {
            if (!clipper->showsWorldPoint(world)) {
                return false;
            }
        }
    }
    return true;
}

bool isPointInQuad(const std::array<Vec2, 4>& c, Vec2 p) {
    // Inside a convex quad when the point is on the same side of all four edges (either
    // winding, since mirrored nodes turn the corners around).
    bool anyPositive = false;
    bool anyNegative = false;
    for (size_t i = 0; i < 4; ++i) {
        Vec2 a = c[i];
        Vec2 b = c[(i + 1) % 4];
        // The sign tells the side of the edge. For the edge (0,0) to (10,0), the point (5,5) gives
        // 50 and (5,-5) gives -50. A point on the edge gives 0 and sets neither flag, so the
        // border counts as inside.
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        anyPositive = anyPositive || cross > 0;
        anyNegative = anyNegative || cross < 0;
    }
    return !(anyPositive && anyNegative);
}

bool isPointInDrawnQuads(const std::vector<RenderCommand>& commands, Vec2 point) {
    int depth = 0;
    for (const RenderCommand& c : commands) {
        if (c.kind == RenderKind::ClipBegin) {
            ++depth;
        } else if (c.kind == RenderKind::ClipEnd) {
            // Quads between a nested begin and end are passed over; only those at depth 0 are
            // tested.
            --depth;
        } else if (depth == 0 &&
                   (c.kind == RenderKind::TexturedQuad || c.kind == RenderKind::SolidQuad) &&
                   isPointInQuad(c.corners, point)) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
