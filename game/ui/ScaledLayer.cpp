/*
 * Reduces the mismatch between the window's shape and the design's to one ratio, _rateYX, and uses
 * it to rescale and move nodes along a single axis. At a ratio of 1 nodes are placed as they are.
 * The public operations call initValues() before they use the shared static values;
 * anchoredPosition() relies on addChildLayout() having done so. Corrections made on the node
 * itself multiply the scale it already has, so running one twice corrects it twice.
 */
#include "game/ui/ScaledLayer.h"

#include <algorithm>

#include "engine/core/Director.h"

namespace pro {

namespace {

// Whether a node kept in shape under `mode` is corrected in height (the wrapper squeezes y);
// otherwise it is corrected in width.
bool correctsHeight(ScaleMode mode, float rateYX) {
    return (mode == ScaleMode::Fit && rateYX > 1) || (mode == ScaleMode::Fill && rateYX <= 1);
}

}  // namespace

engine::Size ScaledLayer::_screenSize;
engine::Size ScaledLayer::_designSize;
float ScaledLayer::_scaleX = 0;
float ScaledLayer::_scaleY = 0;
float ScaledLayer::_rateYX = 0;

ScaledLayer::ScaledLayer() = default;

ScaledLayer::~ScaledLayer() = default;

ScaledLayer* ScaledLayer::create() {
    auto* layer = new ScaledLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ScaledLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    initValues();
    return true;
}

void ScaledLayer::initValues() {
    // A ratio other than 0 marks the values as computed, so a later change of the window goes
    // unnoticed until resetValues().
    if (_rateYX != 0) {
        return;
    }
    const engine::Director* director = engine::Director::getInstance();
    _screenSize = director->getFrameSize();
    _designSize = director->getDesignResolutionSize();
    _scaleX = _screenSize.width / _designSize.width;
    _scaleY = _screenSize.height / _designSize.height;
    // A window of 1080 × 2400 over a design of 720 × 1280 gives the scales 1.5 and 1.875 and a
    // ratio of 1.25.
    _rateYX = _scaleY / _scaleX;
}

void ScaledLayer::resetValues() {
    _screenSize = {};
    _designSize = {};
    _scaleX = 0;
    _scaleY = 0;
    _rateYX = 0;
}

void ScaledLayer::addRootChild(engine::Node* parent, engine::Node* child) {
    if (!parent || !child) {
        return;
    }
    initValues();
    const float r = _rateYX;
    // Centre the squeezed axis: the layout covers 1/r of the height (or r of the width).
    if (r > 1) {
        // With r = 1.25 and a design height of 1280 the layout covers 1024 units, and y = 0.2 *
        // 1280 * 0.5 = 128 leaves equal gaps above and below.
        child->setPositionY((1 - 1 / r) * _designSize.height * 0.5f);
    } else if (r < 1) {
        child->setPositionX((1 - r) * _designSize.width * 0.5f);
    }
    if (r != 1) {
        float sx = child->getScaleX();
        float sy = child->getScaleY();
        if (r <= 1) {
            sx *= r;
        } else {
            sy /= r;
        }
        child->setScale(sx, sy);
    }
    parent->addChild(child);
}

void ScaledLayer::adjustNodeScale(engine::Node* node, ScaleMode mode) {
    if (!node) {
        return;
    }
    initValues();
    const float r = _rateYX;
    if (r == 1) {
        return;
    }
    if (mode == ScaleMode::Fit) {
        if (r > 1) {
            node->setScaleY(node->getScaleY() / r);
        } else {
            node->setScaleX(node->getScaleX() * r);
        }
    } else if (mode == ScaleMode::Fill) {
        if (r > 1) {
            // With screen scales 1.5 and 1.875, r is 1.25 and x ends at 1.5 * 1.25 = 1.875, the
            // same as y.
            node->setScaleX(node->getScaleX() * r);
        } else {
            node->setScaleY(node->getScaleY() / r);
        }
    }
}

// Only the anchor of the corrected axis counts; with None there, the position comes back
// unchanged.
engine::Vec2 ScaledLayer::anchoredPosition(ScaleMode mode, engine::Vec2 position, VerticalAnchor v,
                                           HorizontalAnchor h) {
    const float s =
        mode == ScaleMode::Fit ? std::min(_scaleX, _scaleY) : std::max(_scaleX, _scaleY);
    engine::Vec2 p = position;
    // Distances to an edge are kept in screen pixels at the node's own scale s, then turned
    // back into design units of the stretched axis.
    if (correctsHeight(mode, _rateYX)) {
        if (v == VerticalAnchor::Bottom) {
            p.y = s * position.y / _scaleY;
        } else if (v == VerticalAnchor::Top) {
            // Fit with scales 1.5 and 1.875 gives s = 1.5. A y of 1180 lies 100 units below the
            // design's top, so 150 pixels are kept: (2400 - 150) / 1.875 = 1200.
            p.y = (_screenSize.height - s * (_designSize.height - position.y)) / _scaleY;
        }
    } else {
        if (h == HorizontalAnchor::Left) {
            p.x = s * position.x / _scaleX;
        } else if (h == HorizontalAnchor::Right) {
            p.x = (_screenSize.width - s * (_designSize.width - position.x)) / _scaleX;
        } else if (h == HorizontalAnchor::Centre) {
            p.x = (_screenSize.width / 2 - s * (_designSize.width / 2 - position.x)) / _scaleX;
        }
    }
    return p;
}

void ScaledLayer::addChildLayout(engine::Node* node, ScaleMode mode, engine::Vec2 position,
                                 VerticalAnchor v, HorizontalAnchor h, int zOrder) {
    if (!node) {
        return;
    }
    initValues();
    engine::Node* wrapper = engine::Node::create();
    engine::Vec2 p = position;
    const bool keepsShape = mode == ScaleMode::Fit || mode == ScaleMode::Fill;
    if (_rateYX != 1 && keepsShape) {
        if (correctsHeight(mode, _rateYX)) {
            // The wrapper carries the correction, so the node's own scale stays untouched and can
            // still be animated.
            wrapper->setScale(1, 1 / _rateYX);
        } else {
            wrapper->setScale(_rateYX, 1);
        }
        p = anchoredPosition(mode, position, v, h);
    }
    engine::RefPtr<engine::Node> keep(node);  // a former parent may hold the last reference
    node->removeFromParentAndCleanup(false);
    node->setPosition(0, 0);
    wrapper->addChild(node);
    wrapper->setPosition(p);
    addChild(wrapper, zOrder);
}

}  // namespace pro
