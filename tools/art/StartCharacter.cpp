// The start screen's character: a round red candy with a face that hops and waves, as the
// frames of the skeleton "ani/skeleton.json" (atlas "ani/skeleton.atlas"). Its one
// animation "start" loops while the start screen shows.

#include <cmath>
#include <string>

#include "tools/art/FrameTable.h"
#include "tools/art/Paint.h"
#include "tools/art/Pieces.h"

namespace art {

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 260;
constexpr int kFrames = 8;

// One frame's pose: how high the candy hops, how it squashes, where the waving arm points.
struct Pose {
    double lift;     // pixels above the rest position
    double squash;   // 1 = round; above 1 wider and lower
    double armTurn;  // radians, the waving arm from straight up
};

Pose poseOf(int frame) {
    const double t = frame / double(kFrames);
    const double hop = std::sin(t * M_PI);  // one hop per cycle
    return {hop * 26, 1.0 + (1 - hop) * 0.08, std::sin(t * 2 * M_PI * 2) * 0.5};
}

void drawArm(cairo_t* cr, double x, double y, double turn, double length) {
    const double ex = x + length * std::sin(turn);
    const double ey = y - length * std::cos(turn);
    setColour(cr, hex(0x8a1620));
    cairo_set_line_width(cr, 11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    pathLine(cr, {x, y, ex, ey});
    cairo_stroke(cr);
    pathCircle(cr, ex, ey, 11);
    fillShaded(cr, hex(0xffffff), ex, ey, 11, 2);
}

void drawFace(cairo_t* cr, double cx, double cy, double r) {
    for (const double side : {-1.0, 1.0}) {
        const double ex = cx + side * r * 0.34, ey = cy - r * 0.12;
        pathCircle(cr, ex, ey, r * 0.17);
        setColour(cr, hex(0xffffff));
        cairo_fill(cr);
        pathCircle(cr, ex + r * 0.04, ey + r * 0.03, r * 0.09);
        setColour(cr, hex(0x2a1440));
        cairo_fill(cr);
        pathCircle(cr, ex + r * 0.07, ey - r * 0.01, r * 0.03);
        setColour(cr, hex(0xffffff));
        cairo_fill(cr);
        // Cheeks.
        pathCircle(cr, cx + side * r * 0.55, cy + r * 0.2, r * 0.1);
        setColour(cr, hex(0xff9aa8), 0.7);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy + r * 0.14, r * 0.26, 0.15 * M_PI, 0.85 * M_PI);
    setColour(cr, hex(0x2a1440));
    cairo_set_line_width(cr, r * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void drawCharacter(cairo_t* cr, double w, double h, const Pose& pose) {
    const double r = 78;
    const double cx = w / 2;
    const double rest = h - 30 - r;  // the centre when standing
    const double cy = rest - pose.lift;
    // The shadow stays on the ground and shrinks while the candy is up.
    cairo_save(cr);
    cairo_translate(cr, cx, h - 22);
    cairo_scale(cr, r * (1 - pose.lift / 120), 12);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);

    drawArm(cr, cx - r * 0.85, cy + r * 0.1, -0.9, 44);
    drawArm(cr, cx + r * 0.85, cy, pose.armTurn + 0.5, 52);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + r * (1 - 1 / pose.squash));
    cairo_scale(cr, pose.squash, 1 / pose.squash);
    drawCandy(cr, 1, 0, 0, r);
    drawFace(cr, 0, 0, r);
    cairo_restore(cr);
}

}  // namespace

void addStartCharacter(FrameTable& table) {
    AtlasRecipe atlas{"ani/skeleton", {}};
    for (int frame = 0; frame < kFrames; ++frame) {
        const Pose pose = poseOf(frame);
        atlas.frames.push_back(
            {"", "start/hop_" + std::to_string(frame) + ".png", kWidth, kHeight,
             [pose](cairo_t* cr, double w, double h) { drawCharacter(cr, w, h, pose); }});
    }
    table.addAtlas(std::move(atlas));
}

}  // namespace art
