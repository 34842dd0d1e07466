/*
 * Builds the picture of one board cell from small sprites: a centre piece, four side pieces and
 * whatever each corner needs. The neighbour flags drive it: a side shows an edge image when its
 * neighbour is outside and a squeezed centre image when it is inside, while a corner is settled by
 * three flags together. Two constant tables hold the geometry and image names, so the drawing code
 * is just two loops over them. Positions are relative to the cell centre, with y growing upwards.
 */
#include "game/board/BorderDrawing.h"

#include <array>

#include "engine/content/Sprite.h"

namespace {

constexpr std::string_view kCentre = "image/plist/tex_map/borders_5.png";
constexpr std::string_view kEdgeUp = "image/plist/tex_map/borders_8.png";
constexpr std::string_view kEdgeRight = "image/plist/tex_map/borders_6.png";
constexpr std::string_view kEdgeDown = "image/plist/tex_map/borders_2.png";
constexpr std::string_view kEdgeLeft = "image/plist/tex_map/borders_4.png";
constexpr float kOffset = 20.0f;
constexpr float kSqueezeUpDown = 0.75f;
constexpr float kSqueezeSides = 0.575f;

struct CornerInfo {
    float xSign;
    float ySign;
    engine::Vec2 anchor;  // the sprite's own corner that faces the cell centre
    std::string_view outer;
    std::string_view inner;
    std::string_view sideEdge;  // vertical edge image of the corner's side
    std::string_view rowEdge;   // horizontal edge image of the corner's row
    std::string_view cross;     // only the top corners have one
    BorderFlags::Neighbor diagonal, beside, vertical;
};

// Indexed by the value of BorderCorner, so the rows must stay in the order TopLeft, TopRight,
// BottomRight, BottomLeft.
const std::array<CornerInfo, 4> kCorners = {{
    {-1,
     1,
     {1, 0},
     "image/plist/tex_map/borders_7.png",
     "image/plist/tex_map/interior_borders_7.png",
     kEdgeLeft,
     kEdgeUp,
     "image/plist/tex_map/cross_border_1.png",
     BorderFlags::UpLeft,
     BorderFlags::Left,
     BorderFlags::Up},
    {1,
     1,
     {0, 0},
     "image/plist/tex_map/borders_9.png",
     "image/plist/tex_map/interior_borders_9.png",
     kEdgeRight,
     kEdgeUp,
     "image/plist/tex_map/cross_border_2.png",
     BorderFlags::UpRight,
     BorderFlags::Right,
     BorderFlags::Up},
    {1,
     -1,
     {0, 1},
     "image/plist/tex_map/borders_3.png",
     "image/plist/tex_map/interior_borders_3.png",
     kEdgeRight,
     kEdgeDown,
     "",
     BorderFlags::DownRight,
     BorderFlags::Right,
     BorderFlags::Down},
    {-1,
     -1,
     {1, 1},
     "image/plist/tex_map/borders_1.png",
     "image/plist/tex_map/interior_borders_1.png",
     kEdgeLeft,
     kEdgeDown,
     "",
     BorderFlags::DownLeft,
     BorderFlags::Left,
     BorderFlags::Down},
}};

struct SideInfo {
    BorderFlags::Neighbor neighbor;
    std::string_view edge;
    engine::Vec2 anchor;
    engine::Vec2 position;
    bool acrossIsY;  // the squeeze runs across the side
};

// Anchor and position together lay a piece along its side. The Up row pins the sprite's lower-left
// corner at (-20, 20), so it extends right and up from there; the following rows turn the same
// pattern clockwise.
const std::array<SideInfo, 4> kSides = {{
    {BorderFlags::Up, kEdgeUp, {0, 0}, {-kOffset, kOffset}, true},
    {BorderFlags::Right, kEdgeRight, {0, 1}, {kOffset, kOffset}, false},
    {BorderFlags::Down, kEdgeDown, {1, 1}, {kOffset, -kOffset}, true},
    {BorderFlags::Left, kEdgeLeft, {1, 0}, {-kOffset, -kOffset}, false},
}};

engine::Sprite* addPiece(engine::Node* parent, std::string_view image, engine::Vec2 anchor,
                         engine::Vec2 position) {
    auto* sprite = engine::Sprite::createWithSpriteFrameName(image);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

}  // namespace

// Each test relies on the ones before it, so their order matters. For the top-left corner with
// Left and UpLeft outside but Up inside, d and s hold and v does not: the left edge image carries
// the side's line on through the corner.
std::vector<std::string_view> borderCornerImages(BorderCorner corner, bool d, bool s, bool v) {
    const CornerInfo& info = kCorners[static_cast<std::size_t>(corner)];
    if (d && s && v) {
        return {info.outer};
    }
    if (d && s) {
        return {info.sideEdge};
    }
    if (d && v) {
        return {info.rowEdge};
    }
    // Here both s and v are inside, so the outline bends around a single outside diagonal: the
    // inner corner plus both edges.
    if (d) {
        return {info.inner, info.sideEdge, info.rowEdge};
    }
    if (s && v) {
        return info.cross.empty() ? std::vector<std::string_view>{}
                                  : std::vector<std::string_view>{info.cross};
    }
    if (!s && !v) {
        return {kCentre};
    }
    // What remains is an inside diagonal with exactly one of s and v outside, which needs no
    // corner piece.
    return {};
}

engine::Node* createBorderDrawing(const BorderFlags& flags) {
    engine::Node* drawing = engine::Node::create();
    addPiece(drawing, kCentre, {0.5f, 0.5f}, {0, 0});
    for (const SideInfo& side : kSides) {
        if (flags.outside[side.neighbor]) {
            addPiece(drawing, side.edge, side.anchor, side.position);
            continue;
        }
        // An inside neighbour gets the centre image as filler, shrunk along one axis: y for Up and
        // Down, x for Left and Right. With no flag set the drawing is nine centre images: the
        // middle, four fillers and four unscaled corners.
        engine::Sprite* filler = addPiece(drawing, kCentre, side.anchor, side.position);
        filler->setScale(side.acrossIsY ? 1.0f : kSqueezeSides,
                         side.acrossIsY ? kSqueezeUpDown : 1.0f);
    }
    for (std::size_t i = 0; i < kCorners.size(); ++i) {
        const CornerInfo& info = kCorners[i];
        const engine::Vec2 at{info.xSign * kOffset, info.ySign * kOffset};
        for (std::string_view image :
             borderCornerImages(static_cast<BorderCorner>(i), flags.outside[info.diagonal],
                                flags.outside[info.beside], flags.outside[info.vertical])) {
            addPiece(drawing, image, info.anchor, at);
        }
    }
    return drawing;
}
