#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Types.h"

namespace pro {

// How a node placed on a screen of another aspect ratio keeps its proportions. The values
// are part of the callers' vocabulary; any other value leaves the node stretched with the
// design.
enum class ScaleMode : int {
    Stretch = 0,
    // The smaller of the two axis scales: the node fits and keeps its shape.
    Fit = 1,
    // The larger: the node covers as much as the screen and keeps its shape.
    Fill = 2,
};

// The edge whose distance (in screen pixels) a node placed by addChildLayout keeps. A
// horizontal Centre keeps the distance to the screen's middle instead: a strip laid out
// across the whole design width stays in the middle of a wider screen.
enum class VerticalAnchor : int { None = 0, Top = 1, Bottom = 2 };
enum class HorizontalAnchor : int { None = 0, Right = 1, Left = 2, Centre = 3 };

// Adapts the fixed portrait design of 720 × 1280 to screens of other shapes.
//
// The engine stretches the design to the window, each axis with its own scale, so on a
// screen taller than 9:16 (rate y/x above 1) everything drawn in design units looks squeezed
// in height, and on a wider one squeezed in width. The operations here undo that for the
// nodes that must keep their shape: dialog layouts are centred and fitted (addRootChild),
// single nodes are fitted or filled (adjustNodeScale), and the pieces of a scene keep their
// distance to an edge (addChildLayout).
//
// The scaling values are computed from the window on first use and then kept.
class ScaledLayer : public engine::Layer {
public:
    static engine::Size _screenSize;  // the window's frame in pixels
    static engine::Size _designSize;  // the design resolution
    static float _scaleX;             // screen width / design width
    static float _scaleY;             // screen height / design height
    static float _rateYX;             // _scaleY / _scaleX; 0 until computed

    ScaledLayer();
    static ScaledLayer* create();
    bool init() override;

    // Computes the values above from the Director's view unless they are already known.
    static void initValues();
    // Forgets them, so the next use reads the view again (for tools and tests that change
    // the window; the game never does).
    static void resetValues();

    // Adds a design-sized layout to `parent`, centred on the screen and squeezed along the
    // longer axis so that it keeps its proportions. Absent nodes are ignored.
    static void addRootChild(engine::Node* parent, engine::Node* child);
    // Fits or fills one node in place by rescaling one of its axes.
    static void adjustNodeScale(engine::Node* node, ScaleMode mode);
    // Adds `node` to this layer inside a wrapper at `position` (design units) that keeps the
    // node's shape and, along the axis being corrected, its distance to the anchored edge.
    void addChildLayout(engine::Node* node, ScaleMode mode, engine::Vec2 position, VerticalAnchor v,
                        HorizontalAnchor h, int zOrder);

protected:
    ~ScaledLayer() override;

private:
    static engine::Vec2 anchoredPosition(ScaleMode mode, engine::Vec2 position, VerticalAnchor v,
                                         HorizontalAnchor h);
};

}  // namespace pro
