#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/TextRenderer.h"
#include "engine/content/TimelineData.h"

namespace engine {

// The node kinds a layout file can hold (the "type" member of a node in the file).
enum class LayoutKind {
    Node,
    Sprite,
    ColourLayer,
    Text,
    Button,
    CheckBox,
    LoadingBar,
    ImageView,
    Panel,
    ScrollView,
    ListView,
    Particle,
    Layout,  // a nested layout file
};

struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba8&) const = default;
};

// One node of a parsed layout file: the prototype that every instance is built from.
// Members that a kind does not use keep their defaults. docs/layout-format.md describes
// each member with the file's spelling.
struct NodePrototype {
    LayoutKind kind = LayoutKind::Node;
    std::string name;
    int tag = -1;
    float x = 0, y = 0;
    bool hasAnchor = false;
    float anchorX = 0, anchorY = 0;
    bool hasSize = false;
    float width = 0, height = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    std::uint8_t opacity = 255;
    Rgba8 colour;  // the node's tint (alpha unused)
    bool visible = true;
    int zOrder = 0;

    // Images: sprite, image view, loading bar, button (normal), check box (background).
    std::string frame;
    std::string file;                         // sprite image file, particle list or nested layout
    std::string framePressed, frameDisabled;  // button
    std::string frameCross, frameBackgroundSelected;  // check box
    std::string frameCrossDisabled;                   // check box

    // Text (also a button's title).
    std::string font;
    float fontSize = 24;
    std::string text;
    Rgba8 textColour;
    Rgba8 outlineColour{0, 0, 0, 0};
    int outlineWidth = 0;
    TextAlign align = TextAlign::Left;

    // Widgets.
    bool enabled = true;
    int touchEnabled =
        -1;  // -1: the kind's default (buttons, check boxes and scroll views take touches)
    bool selected = false;
    float percent = 100;
    bool barFromRight = false;  // loading bar fills from the right edge

    // Panels, scroll and list views.
    bool hasBackground = false;
    Rgba8 background{0, 0, 0, 0};
    bool clipping = false;
    float innerWidth = 0, innerHeight = 0;
    bool horizontal = false;
    float itemMargin = 0;

    // Particles.
    std::string positionType = "free";

    // Nested layouts: whether their own timeline starts when they are built.
    bool autoPlay = true;
    bool loop = true;

    std::vector<NodePrototype> children;

    bool operator==(const NodePrototype&) const = default;
};

struct LayoutPrototype {
    std::string path;  // the logical path it was read from
    NodePrototype root;
    std::optional<TimelineData> timeline;
    int nodeCount = 0;
};

// Parses the JSON text of a layout file. Nothing, with a message naming the member that was
// wrong, when the text is not a layout.
std::shared_ptr<const LayoutPrototype> parseLayout(const std::string& json, const std::string& path,
                                                   std::string* error = nullptr);

// The JSON text of a prototype, members at their defaults left out; parsing it gives the
// same prototype back (tools that write layouts, and the round-trip check). A value JSON
// cannot hold (infinity, NaN) is written as the nearest float, NaN as 0; the answer is
// empty only if the text could still not be completed.
std::string writeLayout(const LayoutPrototype& proto);

const char* layoutKindName(LayoutKind kind);

// For each child, which of the siblings with its name it is, counted in the order a node
// keeps its children (by z-order, then as added): how timeline tracks name their nodes.
std::vector<int> siblingOccurrences(const std::vector<std::pair<std::string, int>>& nameAndZ);

}  // namespace engine
