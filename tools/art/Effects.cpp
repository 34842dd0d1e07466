// Effect pictures: cannons and their ball, drop items, the rotating bomb, sparks and fog,
// and the coloured particle pieces that explosions scatter.

#include <cmath>

#include "tools/art/FrameTable.h"
#include "tools/art/Pieces.h"

namespace art {

namespace {

// Builds paths in the effect folder only; the goodbomb and bonus_fog frames below give their full
// paths instead.
std::string effect(const std::string& stem) {
    return "image/plist/effect/" + stem + ".png";
}

// A cannon pointing up (the layout turns it to face its direction), in its candy colour,
// with the colour's silhouette on the barrel.
void drawCannon(cairo_t* cr, int index, double w, double h) {
    // Candy indices count from 1 while the list counts from 0. drawCandy takes the index
    // unshifted.
    const Rgb c = candyColours()[index - 1].rgb;
    pathRoundRect(cr, w / 2 - 13, 4, 26, 44, 6);
    fillShaded(cr, c.darker(0.1), w / 2, 26, 26, 3);
    pathRoundRect(cr, w / 2 - 16, 2, 32, 10, 4);
    fillShaded(cr, hex(0x3a3a4a), w / 2, 7, 16, 2);
    // Painted after the barrel so that it covers the barrel's foot: in an 80 px frame the disc
    // spans y 30 to 78, and the barrel ends at 48.
    pathCircle(cr, w / 2, h - 26, 24);
    fillShaded(cr, c, w / 2, h - 26, 24, 3);
    drawCandy(cr, index, w / 2, h - 26, 12);
}

void drawBall(cairo_t* cr, double w, double h) {
    pathCircle(cr, w / 2, h / 2, w / 2 - 3);
    fillShaded(cr, hex(0x3a3a4a), w / 2, h / 2, w / 2, 2);
    gloss(cr, w / 2, h / 2, w / 2 - 3, 0.5);
}

// Drop items 1..4: a gem, a crown, a ring and a cup, each its own shape.
void drawDropItem(cairo_t* cr, int n, double w, double h) {
    const double c = w / 2;
    // The outlines use fixed pixel offsets from the centre, sized for the 40 x 40 frame; w and h
    // only move them and do not scale them. An n other than 1 to 3 gives the cup.
    switch (n) {
        case 1:
            pathPolygon(cr, c, h / 2, 17, 8, M_PI / 8);
            fillShaded(cr, hex(0x30d0c0), c, h / 2, 17, 2);
            break;
        case 2:
            cairo_move_to(cr, c - 16, h / 2 + 10);
            cairo_line_to(cr, c - 18, h / 2 - 10);
            cairo_line_to(cr, c - 8, h / 2 - 2);
            cairo_line_to(cr, c, h / 2 - 16);
            cairo_line_to(cr, c + 8, h / 2 - 2);
            cairo_line_to(cr, c + 18, h / 2 - 10);
            cairo_line_to(cr, c + 16, h / 2 + 10);
            cairo_close_path(cr);
            fillShaded(cr, hex(0xffc928), c, h / 2, 18, 2);
            break;
        case 3:
            pathCircle(cr, c, h / 2 + 3, 13);
            cairo_set_line_width(cr, 6);
            setColour(cr, hex(0xffc928));
            cairo_stroke(cr);
            // The stone goes on after the band and is centred 2 px above the highest point of the
            // band's centre line (h / 2 - 12 against h / 2 - 10), so it hides that part of the
            // ring.
            pathDiamond(cr, c, h / 2 - 12, 7, 7);
            fillShaded(cr, hex(0xff5ab0), c, h / 2 - 12, 7, 1.5);
            break;
        default:
            cairo_move_to(cr, c - 14, h / 2 - 14);
            cairo_line_to(cr, c + 14, h / 2 - 14);
            cairo_curve_to(cr, c + 14, h / 2 + 2, c + 6, h / 2 + 6, c + 4, h / 2 + 8);
            cairo_line_to(cr, c + 10, h / 2 + 16);
            cairo_line_to(cr, c - 10, h / 2 + 16);
            cairo_line_to(cr, c - 4, h / 2 + 8);
            cairo_curve_to(cr, c - 6, h / 2 + 6, c - 14, h / 2 + 2, c - 14, h / 2 - 14);
            cairo_close_path(cr);
            fillShaded(cr, hex(0xc0c8d8), c, h / 2, 18, 2);
            break;
    }
    gloss(cr, c, h / 2, 14, 0.4);
}

// The rotating bomb stands on 2 x 2 cells; eight lights round it count its charge.
void drawRotatingBomb(cairo_t* cr, double w, double h) {
    // The lights are frames of their own, led_on and led_off, so none are painted here. In the 160
    // px frame a radius of 66 leaves 14 px free on every side of the body.
    pathCircle(cr, w / 2, h / 2, 66);
    fillShaded(cr, hex(0x2a2a3a), w / 2, h / 2, 66, 4);
    pathStar(cr, w / 2, h / 2, 40, 18, 8);
    fillShaded(cr, hex(0xff5a3a), w / 2, h / 2, 40, 3);
    gloss(cr, w / 2, h / 2, 60, 0.3);
}

// Both states share one outline and differ only in colour, so swapping one frame for the other
// does not shift or resize the light.
void drawLight(cairo_t* cr, double w, double h, bool on) {
    pathCircle(cr, w / 2, h / 2, w / 2 - 2);
    fillShaded(cr, on ? hex(0xffe14a) : hex(0x5a5a6a), w / 2, h / 2, w / 2, 2);
}

void drawSpark(cairo_t* cr, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 0.95, 0.6, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.4, 0);
    cairo_set_source(cr, p);
    // This paints the whole frame, not just a disc. Past the gradient's radius cairo goes on using
    // the last stop, whose alpha is 0, so the corners stay transparent.
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    pathStar(cr, w / 2, h / 2, w / 2, w / 12, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

// The blobs are laid out for an 80 px frame and scaled to the real size; radii follow the width
// alone, so the blobs stay round. All five are gathered into one path and filled once: filling
// them one by one would apply the 0.92 alpha repeatedly where they overlap and show their edges.
void drawFog(cairo_t* cr, double w, double h) {
    const double blobs[5][3] = {
        {28, 46, 20}, {46, 34, 22}, {60, 48, 18}, {38, 56, 16}, {54, 58, 14}};
    for (const auto& b : blobs) {
        pathCircle(cr, b[0] * w / 80, b[1] * h / 80, b[2] * w / 80);
    }
    setColour(cr, hex(0xeef2f8), 0.92);
    cairo_fill(cr);
}

// Particle pieces: small coloured shards, in the colours of the candies.
void drawPiece(cairo_t* cr, Rgb c, int variant, double w, double h) {
    // Only the outline depends on the variant; the shading after the switch is shared and needs
    // each case to leave its path unfilled.
    switch (variant) {
        case 1:
            pathCircle(cr, w / 2, h / 2, w / 2 - 2);
            break;
        case 2:
            pathStar(cr, w / 2, h / 2, w / 2 - 1, w / 5, 4);
            break;
        default:
            pathDiamond(cr, w / 2, h / 2, w / 3, h / 2 - 1);
            break;
    }
    fillShaded(cr, c, w / 2, h / 2, w / 2, 1);
}

}  // namespace

void addEffectFrames(FrameTable& t) {
    for (const CandyColour& col : candyColours()) {
        // Copied into the lambda because the drawing runs later, when the loop variable is gone.
        const int i = col.index;
        t.add("effect", effect(std::string("cannon_") + col.cannon), 80, 80,
              [i](cairo_t* cr, double w, double h) { drawCannon(cr, i, w, h); });
    }
    t.add("effect", effect("ball"), 28, 28, drawBall);
    for (int n = 1; n <= 4; ++n) {
        t.add("effect", effect("dropitem" + std::to_string(n)), 40, 40,
              [n](cairo_t* cr, double w, double h) { drawDropItem(cr, n, w, h); });
    }
    t.add("effect", effect("spark"), 32, 32, drawSpark);
    t.add("goodbomb", "image/plist/goodbomb/rotate_bomb.png", 160, 160, drawRotatingBomb);
    t.add("goodbomb", "image/plist/goodbomb/led_on.png", 16, 16,
          [](cairo_t* cr, double w, double h) { drawLight(cr, w, h, true); });
    t.add("goodbomb", "image/plist/goodbomb/led_off.png", 16, 16,
          [](cairo_t* cr, double w, double h) { drawLight(cr, w, h, false); });
    t.add("bonus_fog", "image/plist/bonus_fog/fog.png", 80, 80, drawFog);
    // The same drawing as the effect sheet's spark, registered again so that this sheet has its
    // own copy.
    t.add("bonus_fog", "image/plist/bonus_fog/spark.png", 32, 32, drawSpark);

    // Standalone particle textures, by the colour words their file names use.
    const std::pair<const char*, int> pieces[] = {{"red_2", 0},   {"yellow_3", 1}, {"blue_1", 2},
                                                  {"green_3", 3}, {"pink_2", 4},   {"orange_2", 5}};
    // Here the number is a position in the colour list counted from 0, unlike the index given to
    // drawCannon. The last character of the name picks the shape, so a name has to end in a single
    // digit: "red_2" gives '2' - '0' = 2, a four-pointed star, and "yellow_3" gives the diamond.
    // These go in as separate images and belong to no sheet.
    for (const auto& [name, colour] : pieces) {
        const Rgb c = candyColours()[colour].rgb;
        const int variant = name[std::string(name).size() - 1] - '0';
        t.addImage(
            std::string("image/particlePieces/") + name + ".png", 24, 24,
            [c, variant](cairo_t* cr, double w, double h) { drawPiece(cr, c, variant, w, h); });
    }
}

}  // namespace art
