// The fox's skeleton atlas "spine/fox": the frames of its six animations (assets/spine/
// fox.json names them). It idles and looks up when a paw arrives facing the player, and
// walks in four directions: from the front, from behind and in profile both ways.

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art/FrameTable.h"
#include "tools/art/Paint.h"

namespace art {

namespace {

// The body parts are placed with fixed coordinates that assume 80 px, so changing this value alone
// would not rescale the fox.
constexpr int kSize = 80;
// Must stay at 2 or more, since the hop in poseOf divides by this count minus one.
constexpr int kFramesPerAnimation = 4;
constexpr double kPi = 3.14159265358979323846;

const Rgb kFur = hex(0xf07a2a);
const Rgb kFurDark = hex(0xb4501a);
const Rgb kCream = hex(0xfff4e6);
const Rgb kInk = hex(0x24160e);

// There is no left: that view is the right profile drawn mirrored.
enum class Facing { Front, Back, Right };

// One drawing of the fox: where it faces, how high it is lifted, the swing of its tail
// (radians), the phase of its stride (0 = standing) and whether it is pleased.
struct Pose {
    Facing facing = Facing::Front;
    // Added to y, which grows downwards, so negative values raise the fox.
    double lift = 0;
    double tail = 0;
    double stride = 0;
    bool happy = false;
};

// Fills the current path and then outlines it. The stroke uses up the path, so the next shape
// starts afresh.
void fill(cairo_t* cr, Rgb colour) {
    setColour(cr, colour);
    cairo_fill_preserve(cr);
    setColour(cr, kFurDark.darker(0.3), 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// The scale turns a unit circle into the ellipse and is undone before anything is painted, so a
// later outline keeps an even width instead of being stretched. Without the new sub-path, cairo
// would join an existing current point to the start of the arc with a line.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// The bushy tail from its root, swung by `angle`; the tip is cream.
void drawTail(cairo_t* cr, double x, double y, double angle, double side) {
    // Moving the origin to the root first makes the tail turn about that point. The mirroring is
    // set last and so acts on the shape before the rotation: a side of -1 flips the tail to the
    // left without reversing the sense of the angle.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, side, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 10, -2, 22, -10, 24, -26);
    cairo_curve_to(cr, 25, -34, 18, -38, 14, -34);
    cairo_curve_to(cr, 14, -22, 6, -12, -2, -8);
    cairo_close_path(cr);
    fill(cr, kFur);
    cairo_new_path(cr);
    cairo_move_to(cr, 23, -24);
    cairo_curve_to(cr, 25, -34, 18, -38, 14, -34);
    cairo_curve_to(cr, 15, -29, 18, -26, 23, -24);
    cairo_close_path(cr);
    setColour(cr, kCream);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawEar(cairo_t* cr, double baseX, double baseY, double tipX, double tipY, double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, baseX - width, baseY);
    cairo_line_to(cr, tipX, tipY);
    cairo_line_to(cr, baseX + width, baseY);
    cairo_close_path(cr);
    fill(cr, kFur);
    // The dark inside is a smaller triangle whose tip is pulled back towards the base by 25%
    // across and 30% down. With a base at (28, 24) and a tip at (21, 8), the inner tip lies at
    // (22.75, 12.8).
    cairo_new_path(cr);
    cairo_move_to(cr, baseX - width * 0.5, baseY - 1);
    cairo_line_to(cr, tipX + (baseX - tipX) * 0.25, tipY + (baseY - tipY) * 0.3);
    cairo_line_to(cr, baseX + width * 0.5, baseY - 1);
    cairo_close_path(cr);
    setColour(cr, kInk, 0.75);
    cairo_fill(cr);
}

// Paws on the ground; a stride lifts them in turn.
void drawFeet(cairo_t* cr, const double* xs, int count, double y, double stride) {
    for (int i = 0; i < count; ++i) {
        // Neighbouring feet are half a turn apart, so one rises while the other would sink; the
        // sinking half is cut off at 0 to keep that foot on its line. At a stride of pi / 2 the
        // first foot is 3 px up and the second is down. At 0 both stand.
        const double step = std::sin(stride + i * kPi) * 3.0;
        ellipse(cr, xs[i], y - std::max(step, 0.0), 4.5, 3.2);
        fill(cr, kFurDark);
    }
}

void drawEyes(cairo_t* cr, double cx, double cy, double apart, bool happy) {
    for (int s = -1; s <= 1; s += 2) {
        const double x = cx + s * apart;
        if (happy) {
            pathLine(cr, {x - 4, cy + 1, x, cy - 3, x + 4, cy + 1});
            setColour(cr, kInk);
            cairo_set_line_width(cr, 2.2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            continue;
        }
        ellipse(cr, x, cy, 3.2, 4.0);
        setColour(cr, kInk);
        cairo_fill(cr);
        pathCircle(cr, x + 1, cy - 1.5, 1.1);
        setColour(cr, {1, 1, 1});
        cairo_fill(cr);
    }
}

void drawFrontHead(cairo_t* cr, double y, bool face, bool happy) {
    const double c = kSize / 2.0;
    // Only the ear tips move, so a pleased fox has ears 3 px longer on the same base.
    const double perk = happy ? -3 : 0;
    drawEar(cr, c - 12, y - 8, c - 19, y - 24 + perk, 6);
    drawEar(cr, c + 12, y - 8, c + 19, y - 24 + perk, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, c - 20, y - 4);
    cairo_curve_to(cr, c - 18, y - 16, c + 18, y - 16, c + 20, y - 4);
    cairo_curve_to(cr, c + 20, y + 6, c + 6, y + 14, c, y + 16);
    cairo_curve_to(cr, c - 6, y + 14, c - 20, y + 6, c - 20, y - 4);
    cairo_close_path(cr);
    fill(cr, kFur);
    // Seen from behind, the head ends with its outline: the mask, eyes and nose are skipped.
    if (!face) {
        return;
    }
    cairo_new_path(cr);
    cairo_move_to(cr, c - 17, y + 1);
    cairo_curve_to(cr, c - 8, y + 2, c - 4, y + 8, c, y + 16);
    cairo_curve_to(cr, c + 4, y + 8, c + 8, y + 2, c + 17, y + 1);
    cairo_curve_to(cr, c + 10, y + 12, c + 4, y + 15, c, y + 16);
    cairo_curve_to(cr, c - 4, y + 15, c - 10, y + 12, c - 17, y + 1);
    cairo_close_path(cr);
    setColour(cr, kCream);
    cairo_fill(cr);
    drawEyes(cr, c, y - 2, 8, happy);
    ellipse(cr, c, y + 14, 3, 2.2);
    setColour(cr, kInk);
    cairo_fill(cr);
}

void drawFrontOrBack(cairo_t* cr, const Pose& pose) {
    const double c = kSize / 2.0;
    const double y = pose.lift;
    const bool back = pose.facing == Facing::Back;
    // From the front the tail is behind the fox, so it is painted before the body. For the back
    // view it comes last, over body and head.
    if (!back) {
        drawTail(cr, c + 10, 62 + y, pose.tail, 1);
    }
    ellipse(cr, c, 56 + y, 15, 14);
    fill(cr, kFur);
    if (!back) {
        ellipse(cr, c, 58 + y, 8, 9);
        setColour(cr, kCream);
        cairo_fill(cr);
    }
    const double feet[2] = {c - 8, c + 8};
    // The feet get the lift too, so a hop raises the whole fox and a walking step adds to the
    // lift: in the second walking frame the feet are at 70 - 2 - 3 = 65 and 68.
    drawFeet(cr, feet, 2, 70 + y, pose.stride);
    drawFrontHead(cr, 32 + y, !back, pose.happy);
    if (back) {
        drawTail(cr, c - 2, 62 + y, pose.tail - 0.35, 1);
    }
}

// Drawn facing right, from the far parts to the near ones; later shapes cover earlier ones, so the
// order matters.
void drawProfile(cairo_t* cr, const Pose& pose) {
    const double y = pose.lift;
    drawTail(cr, 22, 54 + y, pose.tail - 0.9, -1);
    ellipse(cr, 38, 55 + y, 19, 12);
    fill(cr, kFur);
    ellipse(cr, 42, 60 + y, 11, 5);
    setColour(cr, kCream);
    cairo_fill(cr);
    const double feet[2] = {28, 48};
    drawFeet(cr, feet, 2, 68 + y, pose.stride);
    // The head looks ahead, its snout pointing the way it walks.
    drawEar(cr, 50, 28 + y, 48, 12 + y, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 34 + y);
    cairo_curve_to(cr, 40, 22 + y, 58, 20 + y, 62, 30 + y);
    cairo_line_to(cr, 74, 38 + y);
    cairo_curve_to(cr, 68, 44 + y, 56, 48 + y, 46, 46 + y);
    cairo_curve_to(cr, 40, 44 + y, 40, 40 + y, 40, 34 + y);
    cairo_close_path(cr);
    fill(cr, kFur);
    cairo_new_path(cr);
    cairo_move_to(cr, 52, 40 + y);
    cairo_line_to(cr, 72, 39 + y);
    cairo_curve_to(cr, 66, 45 + y, 56, 47 + y, 48, 45 + y);
    cairo_close_path(cr);
    setColour(cr, kCream);
    cairo_fill(cr);
    // The near ear is added after the head and overlaps it, while the far ear was drawn before and
    // is partly hidden by it.
    drawEar(cr, 44, 28 + y, 40, 13 + y, 5);
    ellipse(cr, 57, 31 + y, 2.6, 3.4);
    setColour(cr, kInk);
    cairo_fill(cr);
    // Uses the ink colour still set from the eye.
    ellipse(cr, 73, 38 + y, 2.4, 2);
    cairo_fill(cr);
}

// Mirroring maps x to 80 - x, so the nose at 73 lands at 7. The transform is left on the context,
// so every frame needs a fresh context or a save and restore by the caller.
void drawPose(cairo_t* cr, const Pose& pose, bool mirrored) {
    if (mirrored) {
        cairo_translate(cr, kSize, 0);
        cairo_scale(cr, -1, 1);
    }
    if (pose.facing == Facing::Right) {
        drawProfile(cr, pose);
    } else {
        drawFrontOrBack(cr, pose);
    }
}

// One row yields a full set of frames. The name becomes part of the frame names, so renaming a row
// also renames its pictures.
struct Animation {
    const char* name;
    Facing facing;
    bool mirrored;
    bool walking;
    bool happy;
};

const Animation kAnimations[] = {
    {"normal", Facing::Front, false, false, false},
    {"notify", Facing::Front, false, false, true},
    {"down_move", Facing::Front, false, true, false},
    {"up_move", Facing::Back, false, true, false},
    {"right_move", Facing::Right, false, true, false},
    {"left_move", Facing::Right, true, true, false},
};

// The phase divides one turn by the frame count, giving 0, pi / 2, pi and 3 pi / 2. The end of the
// turn is left out because it equals frame 0, so a loop has no doubled frame. The tail swings
// through 0, 0.25, 0 and -0.25.
Pose poseOf(const Animation& animation, int frame) {
    const double phase = 2 * kPi * frame / kFramesPerAnimation;
    Pose pose;
    pose.facing = animation.facing;
    pose.happy = animation.happy;
    pose.tail = 0.25 * std::sin(phase);
    if (animation.walking) {
        pose.stride = phase;
        // The absolute value gives two bobs per stride, one for each foot: 0, -2, 0, -2.
        pose.lift = -2.0 * std::abs(std::sin(phase));
    } else if (animation.happy) {
        // A single hop, not a cycle: dividing by 3 makes both the first and the last frame touch
        // the ground, with about -6.1 in the two between.
        pose.lift = -7.0 * std::sin(kPi * frame / (kFramesPerAnimation - 1));
    } else {
        // A slow breath of at most 1 px: 0, -0.5, -1, -0.5.
        pose.lift = -1.0 * (1 - std::cos(phase)) / 2;
    }
    return pose;
}

}  // namespace

void addFoxFrames(FrameTable& table) {
    AtlasRecipe atlas{"spine/fox", {}};
    for (const Animation& animation : kAnimations) {
        for (int frame = 0; frame < kFramesPerAnimation; ++frame) {
            // Poses are worked out now and copied into the recipe; the drawing itself happens
            // later. Six animations of four frames give 24 recipes, from "fox/normal_0.png" to
            // "fox/left_move_3.png".
            const Pose pose = poseOf(animation, frame);
            const bool mirrored = animation.mirrored;
            atlas.frames.push_back(
                {"", "fox/" + std::string(animation.name) + "_" + std::to_string(frame) + ".png",
                 kSize, kSize,
                 [pose, mirrored](cairo_t* cr, double, double) { drawPose(cr, pose, mirrored); }});
        }
    }
    table.addAtlas(std::move(atlas));
}

}  // namespace art
