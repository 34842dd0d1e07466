#pragma once

#include "engine/core/Node.h"
#include "engine/core/Types.h"

namespace testsupport {

// How a node is drawn in a window of `frame` pixels, the design of 720 x 1280 stretched over
// it: the window's pixels per unit of the node along x, over those along y. 1 when the node
// keeps its shape on the screen, above 1 when it looks too wide.
inline float squeeze(const engine::Node& node, engine::Size frame) {
    const engine::Transform t = node.getNodeToWorldTransform();
    const engine::Vec2 o = t.apply({0, 0});
    const float x = (t.apply({1, 0}) - o).length() * frame.width / 720;
    const float y = (t.apply({0, 1}) - o).length() * frame.height / 1280;
    return x / y;
}

}  // namespace testsupport
