// Obstacles and board items: pots, chains, jelly, hidden marks, gardens, tooth holders,
// blocks, ice, snakes, seeds, packages, the key, makers, doors, the fox and its treasure.

#include <cmath>

#include "tools/art/FrameTable.h"
#include "tools/art/Pieces.h"

namespace art {

namespace {

// Paints the obstacles, items and goal pictures of the board and registers them over several
// sheets. addObstacleFrames is the way in; it adds most frames itself and hands the marks to
// addMarks and the layout pieces to addLayoutPieces. Variants of one object, such as pot levels or
// an open and a closed chest, share a drawing function, and a small lambda supplies the variant.
// The functions build a cairo path, colour it and paint from back to front, so the order of steps
// decides what covers what. Many coordinates are plain pixels meant for an 80 by 80 cell.
std::string sheetFrame(const std::string& sheet, const std::string& stem) {
    return "image/plist/" + sheet + "/" + stem + ".png";
}

// A clay pot; higher levels have more painted bands (and so more hits to break).
void pathPot(cairo_t* cr, double c) {
    // Starts from an empty path so that nothing left over joins the outline. The shape is
    // symmetric around c and uses fixed heights from 12 to 74, so only its horizontal position can
    // be changed by the caller.
    cairo_new_path(cr);
    cairo_move_to(cr, c - 20, 12);
    cairo_line_to(cr, c + 20, 12);
    cairo_curve_to(cr, c + 20, 22, c + 36, 30, c + 34, 50);
    cairo_curve_to(cr, c + 32, 68, c + 20, 74, c, 74);
    cairo_curve_to(cr, c - 20, 74, c - 32, 68, c - 34, 50);
    cairo_curve_to(cr, c - 36, 30, c - 20, 22, c - 20, 12);
    cairo_close_path(cr);
}

// A clay pot; higher levels have more painted bands (and so more hits to break).
void drawPot(cairo_t* cr, int level, double w, double) {
    const double c = w / 2;
    pathPot(cr, c);
    fillShaded(cr, hex(0xc8642e), c, 46, 34, 3);
    // The bands run from c - 40 to c + 40, past the pot's sides, and the clip trims them to the
    // outline. The pot path is built again because the clip needs one. Restoring afterwards lifts
    // the clip, so the rim can extend beyond the body.
    cairo_save(cr);
    pathPot(cr, c);
    cairo_clip(cr);
    cairo_set_line_width(cr, 4);
    for (int i = 0; i < level; ++i) {
        // Bands are 8.5 apart: level 1 has one at 28, and level 5 has its last at 28 + 4 * 8.5 =
        // 62, still above the pot's foot at 74. A sixth would land at 70.5, where little of the
        // pot is left.
        const double y = 28 + i * 8.5;
        cairo_move_to(cr, c - 40, y);
        cairo_line_to(cr, c + 40, y);
        setColour(cr, i % 2 ? hex(0xffe08a) : hex(0xfff4dc));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    pathRoundRect(cr, c - 23, 6, 46, 10, 4);
    fillShaded(cr, hex(0xa84e22), c, 11, 23, 2);
    gloss(cr, c, 44, 30, 0.3);
}

// Steel chain links crossing the cell diagonally both ways.
void drawChains(cairo_t* cr, double w, double h) {
    for (int d = 0; d < 2; ++d) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, d ? -M_PI / 4 : M_PI / 4);
        // Seven links 15 apart reach 45 + 10 = 55 from the centre, close to the 56.6 from the
        // centre to a corner of an 80 pixel cell. Each link is 20 long and so overlaps the next by
        // 5.
        for (int i = -3; i <= 3; ++i) {
            cairo_save(cr);
            cairo_translate(cr, i * 15, 0);
            // Every second link is flattened to look turned on its edge. The test also works for
            // negative i, as -3 % 2 is -1 and therefore true.
            if (i % 2)
                cairo_scale(cr, 1, 0.45);
            pathRoundRect(cr, -10, -7, 20, 14, 7);
            // The matrix is restored before stroking so that the line keeps an even thickness on
            // the flattened links. The light 3 wide stroke then leaves a dark edge of 1.25 on each
            // side of the 5.5 wide one.
            cairo_restore(cr);
            cairo_set_line_width(cr, 5.5);
            setColour(cr, hex(0x50586a));
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 3);
            setColour(cr, hex(0xd6dde8));
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
}

// Jelly: a translucent coat over the cell; the locked (double) jelly is thicker and pink.
void drawJelly(cairo_t* cr, double w, double h, bool thick) {
    pathRoundRect(cr, 3, 3, w - 6, h - 6, 14);
    setColour(cr, thick ? hex(0xff7ec8) : hex(0xeaf4ff), thick ? 0.7 : 0.6);
    // The path is kept so that the border follows exactly the edge of the coat.
    cairo_fill_preserve(cr);
    setColour(cr, thick ? hex(0xd03a8c) : hex(0x8fb0e0));
    cairo_set_line_width(cr, thick ? 5 : 4);
    cairo_stroke(cr);
    pathCircle(cr, 20, 18, 5);
    pathCircle(cr, 30, 14, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
}

// A hidden treasure tablet spanning cols x rows cells.
void drawMark(cairo_t* cr, double w, double h) {
    pathRoundRect(cr, 6, 6, w - 12, h - 12, 16);
    // The shading takes the longer side so that it spans the whole tablet, while the star below
    // takes the shorter side so that it fits. A 1x2 mark of 79 by 158 gets a star radius of 79 *
    // 0.28, about 22.
    fillShaded(cr, hex(0xe2b04a), w / 2, h / 2, std::max(w, h) / 2, 4);
    pathRoundRect(cr, 16, 16, w - 32, h - 32, 10);
    setColour(cr, hex(0x8a5a1a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double r = std::min(w, h) * 0.28;
    pathStar(cr, w / 2, h / 2, r, r * 0.45, 5);
    fillShaded(cr, hex(0xfff07a), w / 2, h / 2, r, 2);
}

void drawGrass(cairo_t* cr, double w, double h, int level) {
    pathRoundRect(cr, 2, 2, w - 4, h - 4, 12);
    // Level 1 fades into the very green that level 2 starts from, so the second level reads as a
    // deeper layer of the same grass.
    fillVertical(cr, hex(level == 1 ? 0x8ee05a : 0x5cb83a), hex(level == 1 ? 0x5cb83a : 0x2f8a22),
                 0, h);
    // Empties the path so that the dark stroke below draws the blades and not the cell's outline
    // as well.
    cairo_new_path(cr);
    setColour(cr, hex(0x2a6a18));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6 * level; ++i) {
        // The multiplications with a modulo scatter the tufts in a fixed way: the first three
        // stand at (10, 20), (47, 43) and (24, 66). x stays within 10 to 69 and y within 20 to 69,
        // inside the 80 pixel cell. Level 2 repeats the six tufts of level 1 and adds six more.
        double x = 10 + (i * 37) % 60, y = 20 + (i * 23) % 50;
        cairo_move_to(cr, x, y + 8);
        cairo_line_to(cr, x - 3, y);
        cairo_move_to(cr, x, y + 8);
        cairo_line_to(cr, x + 4, y - 1);
    }
    cairo_stroke(cr);
    if (level == 2) {
        pathStar(cr, 58, 22, 8, 4, 5);
        setColour(cr, hex(0xfff06a));
        cairo_fill(cr);
    }
}

// A gum holder in front of a piece; depth 1..3 shows as that many teeth.
void drawHolder(cairo_t* cr, double w, double h, int depth) {
    pathRoundRect(cr, 4, h - 30, w - 8, 26, 10);
    fillShaded(cr, hex(0xff8fb0), w / 2, h - 17, 36, 3);
    for (int i = 0; i < depth; ++i) {
        // Centres the row for any depth: in an 80 wide cell one tooth stands at 40, two at 30 and
        // 50, three at 20, 40 and 60.
        double x = w / 2 + (i - (depth - 1) / 2.0) * 20;
        pathRoundRect(cr, x - 8, h - 46, 16, 22, 6);
        fillShaded(cr, hex(0xfafafa), x, h - 36, 12, 2);
    }
}

void drawKey(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // The key is drawn lying along the x axis and turned by 45 degrees, which puts the ring at the
    // lower left and the bits at the upper right.
    cairo_rotate(cr, -M_PI / 4);
    pathCircle(cr, -16, 0, 13);
    cairo_rectangle(cr, -6, -4.5, 34, 9);
    cairo_rectangle(cr, 16, 4, 6, 9);
    cairo_rectangle(cr, 24, 4, 5, 7);
    cairo_restore(cr);
    fillShaded(cr, hex(0xffc928), w / 2, h / 2, 30, 3);
    // The hole is a brown disc painted over the ring, not a gap in it. It needs the same
    // translation and rotation as the key to land in the ring's centre.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -M_PI / 4);
    pathCircle(cr, -16, 0, 5.5);
    cairo_restore(cr);
    setColour(cr, hex(0x8a5a10));
    cairo_fill(cr);
}

// Makers: a stone well with the icon of what it produces.
void drawWell(cairo_t* cr, const std::string& what, double w, double h) {
    const double c = w / 2;
    pathRoundRect(cr, 8, 34, w - 16, 40, 10);
    fillShaded(cr, hex(0x8c96a8), c, 54, 36, 3);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 8, 46 + i * 10);
        cairo_line_to(cr, w - 8, 46 + i * 10);
    }
    setColour(cr, hex(0x5a6478));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_save(cr);
    // Icons are drawn as if in their own 80 by 80 cell. These steps halve them and put the cell's
    // centre (40, 40) at (c, 24), so an icon occupies heights 4 to 44 and overlaps the top of the
    // well, which starts at 34. Full-size code such as drawKey can be reused this way.
    cairo_translate(cr, c, 24);
    cairo_scale(cr, 0.5, 0.5);
    cairo_translate(cr, -40, -40);
    if (what == "line") {
        drawCandy(cr, 3, 40, 40, 30);
        cairo_rectangle(cr, 8, 32, 64, 16);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    } else if (what == "paw") {
        pathCircle(cr, 40, 46, 16);
        // The toes form an arc: the inner two are at height 24.4 and the outer two lower, at 22 +
        // 22 * 0.3 = 28.6.
        for (double x : {18.0, 32.0, 48.0, 62.0})
            pathCircle(cr, x, 22 + std::abs(x - 40) * 0.3, 8);
        setColour(cr, hex(0xffffff));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x7a4a2a));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else if (what == "key") {
        drawKey(cr, 80, 80);
    } else if (what == "butterfly") {
        pathHeart(cr, 24, 40, 20);
        pathHeart(cr, 56, 40, 20);
        fillShaded(cr, hex(0x7fd0ff), 40, 40, 36, 3);
    } else if (what == "x") {
        pathStar(cr, 40, 40, 36, 12, 4);
        fillShaded(cr, hex(0xff5a5a), 40, 40, 36, 3);
    } else if (what == "bomb") {
        pathCircle(cr, 40, 44, 28);
        fillShaded(cr, hex(0x2a2a3a), 40, 44, 28, 3);
        pathStar(cr, 62, 16, 10, 4, 6);
        setColour(cr, hex(0xffe14a));
        cairo_fill(cr);
    } else {  // rainbow: a colour bomb ball
        pathCircle(cr, 40, 40, 32);
        fillShaded(cr, hex(0x4a3a2a), 40, 40, 32, 3);
        // Six dots are placed 60 degrees apart, so candyColours() must hold at least six entries.
        // This branch also catches a name that none of the tests above match.
        for (int i = 0; i < 6; ++i) {
            double a = i * M_PI / 3;
            pathCircle(cr, 40 + 18 * std::cos(a), 40 + 18 * std::sin(a), 6);
            setColour(cr, candyColours()[i].rgb);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    (void)h;
}

// LevelMap.cpp has a function with the same name and parameters but other proportions; both live
// in unnamed namespaces and do not clash, so a change here leaves the map's gift box as it is.
// This one is used at 80 by 80 and at 120 by 100, which is why its heights are based on h / 2.
void drawChest(cairo_t* cr, double w, double h, bool open) {
    const double c = w / 2;
    pathRoundRect(cr, 8, h / 2 - 2, w - 16, h / 2 - 6, 6);
    fillShaded(cr, hex(0xa8622a), c, h * 0.7, w / 2, 3);
    // The glow is filled inside the branch, because the fill after it is meant for the lid alone.
    // The closed lid reaches 4 below the body's upper edge, which leaves no gap between them.
    if (open) {
        pathCircle(cr, c, h / 2 - 4, 16);
        setColour(cr, hex(0xffe35a), 0.9);
        cairo_fill(cr);
        pathRoundRect(cr, 10, 6, w - 20, 16, 6);
    } else {
        pathRoundRect(cr, 8, h / 2 - 22, w - 16, 24, 10);
    }
    fillShaded(cr, hex(0xc07a34), c, h / 3, w / 2, 3);
    // The lock plate comes last, since it lies across the line where lid and body meet.
    pathRoundRect(cr, c - 7, h / 2 - 8, 14, 16, 3);
    fillShaded(cr, hex(0xffc928), c, h / 2, 10, 2);
}

// A stone block; each layer is one more hit. More layers show as more brick rows and a
// darker, warmer stone, so the levels read apart at a glance.
void drawBlock(cairo_t* cr, double w, double h, int layers) {
    // The mixing weight runs from 0 for one layer to 1 for five, so layers is expected to be 1 to
    // 5.
    const Rgb stone = hex(0xb8c0cc).mix(hex(0x8a6a5a), (layers - 1) / 4.0);
    pathRoundRect(cr, 4, 4, w - 8, h - 8, 8);
    fillShaded(cr, stone, w / 2, h / 2, 40, 3);
    // One layer gives two rows of 34 in an 80 pixel cell, five layers give six rows of about 11.3.
    // The loop for the horizontal joints starts at 1 because the block's own edge closes the first
    // and last row.
    const int rows = layers + 1;
    const double rowH = (h - 12) / rows;
    setColour(cr, stone.darker(0.45));
    cairo_set_line_width(cr, 2.5);
    for (int i = 1; i < rows; ++i) {
        cairo_move_to(cr, 8, 6 + i * rowH);
        cairo_line_to(cr, w - 8, 6 + i * rowH);
    }
    for (int i = 0; i < rows; ++i) {
        // Odd rows start 14 earlier, half of the 28 between joints, so the bricks are staggered:
        // in an 80 wide cell even rows have joints at 34 and 62, odd rows at 20 and 48.
        for (double x = (i % 2 ? 20 : 34); x < w - 10; x += 28) {
            cairo_move_to(cr, x, 6 + i * rowH + 2);
            cairo_line_to(cr, x, 6 + (i + 1) * rowH - 2);
        }
    }
    cairo_stroke(cr);
}

void drawIce(cairo_t* cr, double w, double h) {
    pathRoundRect(cr, 3, 3, w - 6, h - 6, 10);
    setColour(cr, hex(0xbfe8ff), 0.6);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xffffff), 0.95);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, 14, 30);
    cairo_line_to(cr, 30, 14);
    cairo_move_to(cr, 50, 66);
    cairo_line_to(cr, 66, 50);
    cairo_move_to(cr, 16, 44);
    cairo_line_to(cr, 44, 16);
    // The three parallel glints are stroked together and reuse the white set for the border; only
    // the width changes.
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Head and body share one drawing; the head is a larger disc. Its spots sit 14 lower than on the
// body, which leaves room for the eyes above them.
void drawSnakePart(cairo_t* cr, double w, double h, bool head) {
    pathCircle(cr, w / 2, h / 2, head ? 32 : 26);
    fillShaded(cr, hex(0x6fcf3a), w / 2, h / 2, 32, 3);
    for (int i = 0; i < 3; ++i) {
        pathCircle(cr, w / 2 - 14 + i * 14, h / 2 + (head ? 14 : 0), 5);
        setColour(cr, hex(0xffe35a));
        cairo_fill(cr);
    }
    if (head) {
        for (int s = -1; s <= 1; s += 2) {
            pathCircle(cr, w / 2 + s * 12, h / 2 - 8, 8);
            setColour(cr, hex(0xffffff));
            cairo_fill(cr);
            pathCircle(cr, w / 2 + s * 12, h / 2 - 7, 4);
            setColour(cr, hex(0x1a1a1a));
            cairo_fill(cr);
        }
    }
}

void drawSeed(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2 + 6);
    // A unit circle scaled to 18 by 24 makes the oval, and the scale is dropped before shading so
    // that it does not distort the shading.
    cairo_scale(cr, 18, 24);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillShaded(cr, hex(0xb07a3a), w / 2, h / 2, 24, 3);
    // The leaf begins 16 above the middle of the cell, just inside the seed's upper end at 18, so
    // it appears to grow out of it. The second curve returns to the starting point and closes the
    // shape.
    cairo_move_to(cr, w / 2, h / 2 - 16);
    cairo_curve_to(cr, w / 2 + 4, h / 2 - 30, w / 2 + 18, h / 2 - 32, w / 2 + 24, h / 2 - 28);
    cairo_curve_to(cr, w / 2 + 16, h / 2 - 18, w / 2 + 6, h / 2 - 18, w / 2, h / 2 - 16);
    fillShaded(cr, hex(0x6fcf3a), w / 2 + 12, h / 2 - 24, 12, 2);
}

// The offering base: a stone altar with three empty sockets shaped like the red, yellow and
// orange candies it waits for (a circle, a star, a hexagon), where the layout shows them
// once fed. It must not look like a chest: it is an active piece, not a prize.
void drawOfferingBase(cairo_t* cr, double w, double h) {
    pathPolygon(cr, w / 2, h / 2 + 4, w / 2 - 4, 8, M_PI / 8);
    fillShaded(cr, hex(0x8a92a8), w / 2, h / 2, w / 2, 3);
    pathPolygon(cr, w / 2, h / 2 + 4, w / 2 - 16, 8, M_PI / 8);
    setColour(cr, hex(0x5a6278), 0.55);
    cairo_fill(cr);
    const double r = 13;
    // The sockets form a triangle. The star's centre is about 34 from each of the others, more
    // than the radii 15 + 13 plus the outlines, so the three stay apart.
    const struct {
        double x, y;
        unsigned colour;
        int shape;  // 0 circle, 1 star, 2 hexagon
    } sockets[] = {{w / 2 - 24, h / 2 + 4, 0xe0483a, 0},
                   {w / 2, h / 2 - 20, 0xf2c62a, 1},
                   {w / 2 + 24, h / 2 + 4, 0xf08a2a, 2}};
    for (const auto& socket : sockets) {
        if (socket.shape == 0) {
            pathCircle(cr, socket.x, socket.y, r);
        } else if (socket.shape == 1) {
            // The star is given a radius 2 larger than the other shapes, as its notches would make
            // it look smaller at the same radius.
            pathStar(cr, socket.x, socket.y, r + 2, r * 0.5, 5);
        } else {
            pathPolygon(cr, socket.x, socket.y, r, 6, 0);
        }
        setColour(cr, hex(0x2a2e3a), 0.8);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColour(cr, hex(socket.colour));
        cairo_stroke(cr);
    }
}

// The flux piece's halo: a rotating ring of coloured dashes wider than a candy, so a flux
// piece showing its plain face is still told from a plain candy.
void drawFluxRing(cairo_t* cr, double w, double h) {
    const unsigned colours[] = {0xff5a4a, 0xffd23a, 0x4aa8ff, 0x5ad86a, 0xc06aff, 0xff9a3a};
    const int dashes = 12;
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < dashes; ++i) {
        // Twelve dashes stand 30 degrees apart and each covers 60% of its step, 18 degrees. With
        // six colours each appears twice, on opposite sides of the ring.
        const double a0 = 2 * M_PI * i / dashes;
        cairo_new_path(cr);
        // The round caps lengthen a dash by half the line width at both ends. At a radius of 44
        // they use up about 9 of the 12 degrees between dashes, so a line much wider than 7 would
        // close the gaps.
        cairo_arc(cr, w / 2, h / 2, w / 2 - 6, a0, a0 + 2 * M_PI / dashes * 0.6);
        setColour(cr, hex(colours[i % 6]));
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 2);
    pathCircle(cr, w / 2, h / 2, w / 2 - 13);
    setColour(cr, hex(0xffffff), 0.7);
    cairo_stroke(cr);
}

void drawPackage(cairo_t* cr, double w, double h) {
    pathRoundRect(cr, 6, 10, w - 12, h - 16, 6);
    fillShaded(cr, hex(0xd8a060), w / 2, h / 2, 38, 3);
    // Both ribbons share one path and one fill. The heart is painted after them and covers the
    // upper end of the vertical ribbon.
    cairo_rectangle(cr, w / 2 - 6, 10, 12, h - 16);
    cairo_rectangle(cr, 6, h / 2 - 3, w - 12, 12);
    setColour(cr, hex(0xe04a6a));
    cairo_fill(cr);
    pathHeart(cr, w / 2, 10, 10);
    setColour(cr, hex(0xff6a8a));
    cairo_fill(cr);
}

// Nearly all measures are fractions of w and h, so the same code serves the 80 and the 160 pixel
// doors; the outer margin of 6 is fixed and looks thinner on the large one. The corner radii are
// close to half the width of their shapes, which rounds the ends into arches.
void drawDoor(cairo_t* cr, double w, double h, bool source) {
    pathRoundRect(cr, 6, 6, w - 12, h - 12, w * 0.4);
    fillShaded(cr, source ? hex(0x8a5a32) : hex(0x5a3a8a), w / 2, h / 2, w / 2, 4);
    pathRoundRect(cr, w * 0.22, h * 0.22, w * 0.56, h * 0.6, w * 0.26);
    setColour(cr, hex(0x1a1020));
    cairo_fill(cr);
    pathCircle(cr, w * 0.65, h * 0.55, w * 0.05);
    setColour(cr, hex(0xffc928));
    cairo_fill(cr);
}

void drawFox(cairo_t* cr, double w, double h) {
    const double c = w / 2;
    // The ears are mirrored by s and painted before the head, which then covers their inner
    // corners.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, c + s * 10, 24);
        cairo_line_to(cr, c + s * 30, 6);
        cairo_line_to(cr, c + s * 30, 34);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xf07a2a), c + s * 24, 20, 14, 2.5);
    }
    cairo_move_to(cr, c - 32, 34);
    cairo_curve_to(cr, c - 30, 14, c + 30, 14, c + 32, 34);
    cairo_curve_to(cr, c + 30, 50, c + 8, 70, c, 74);
    cairo_curve_to(cr, c - 8, 70, c - 30, 50, c - 32, 34);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xf07a2a), c, 44, 32, 3);
    cairo_move_to(cr, c - 24, 46);
    cairo_curve_to(cr, c - 10, 50, c - 4, 58, c, 74);
    cairo_curve_to(cr, c + 4, 58, c + 10, 50, c + 24, 46);
    cairo_curve_to(cr, c + 10, 62, c, 74, c, 74);
    cairo_close_path(cr);
    setColour(cr, hex(0xfff4e6));
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
        pathCircle(cr, c + s * 12, 38, 4.5);
        setColour(cr, hex(0x1a1a1a));
        cairo_fill(cr);
    }
    // The nose has no colour of its own and is filled with the near black left from the eyes, so
    // it has to follow them directly.
    pathCircle(cr, c, 70, 4);
    cairo_fill(cr);
    (void)h;
}

// The kinds are 0 for gold, 1 for boxes, 2 for the finished house and 3 for its base. The last
// branch takes every other number as well and draws it without a roof.
void drawTargetGroup(cairo_t* cr, double w, double h, int kind) {
    if (kind == 0) {  // gold
        for (int i = 0; i < 3; ++i) {
            double x = w / 2 + (i - 1) * 16, y = h / 2 + (i == 1 ? -8 : 6);
            pathPolygon(cr, x, y, 15, 7, 0.4 * i);
            fillShaded(cr, hex(0xffc928), x, y, 15, 2.5);
        }
    } else if (kind == 1) {  // boxes
        for (int i = 0; i < 3; ++i) {
            // Two boxes stand side by side at x = 12 and 40 in an 80 wide cell, and the third lies
            // centred on them at x = 26. Its top is at 8 and its side is 28, so it ends at 36,
            // exactly where the lower two begin.
            double x = (i == 2) ? w / 2 - 14 : w / 2 - 28 + i * 28, y = (i == 2) ? 8 : 36;
            pathRoundRect(cr, x, y, 28, 28, 4);
            fillShaded(cr, hex(0xc8884a), x + 14, y + 14, 16, 2.5);
        }
    } else {  // a house to build: finished (2) or only its base (3)
        pathRoundRect(cr, 14, 36, w - 28, 36, 4);
        fillShaded(cr, hex(0xf0e0c0), w / 2, 54, 26, 3);
        if (kind == 2) {
            cairo_move_to(cr, 8, 38);
            cairo_line_to(cr, w / 2, 8);
            cairo_line_to(cr, w - 8, 38);
            cairo_close_path(cr);
            fillShaded(cr, hex(0xd84a3a), w / 2, 26, 30, 3);
        }
        pathRoundRect(cr, w / 2 - 7, 52, 14, 20, 3);
        setColour(cr, hex(0x8a5a32));
        cairo_fill(cr);
    }
}

void addMarks(FrameTable& t) {
    // Each pair is columns, then rows. The list is explicit and not symmetric: 3x4 and 3x5 have no
    // turned counterpart. For example {2, 3} becomes mark_2x3 with 158 by 237 pixels.
    const int sizes[8][2] = {{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}, {3, 3}, {3, 4}, {3, 5}};
    for (const auto& s : sizes) {
        // Named columns x rows; drawn at 79 px per cell since the mark is scaled like a piece.
        const std::string stem = "mark_" + std::to_string(s[0]) + "x" + std::to_string(s[1]);
        t.add("effect_mystery", figure(stem), 79 * s[0], 79 * s[1],
              [](cairo_t* cr, double w, double h) { drawMark(cr, w, h); });
    }
}

// The sheet's name is given twice for each frame, once to choose the sheet and once for the folder
// inside the frame name. The two have to be changed together to keep the name in line with its
// sheet.
void addLayoutPieces(FrameTable& t) {
    for (int n = 1; n <= 5; ++n) {
        t.add("gem_box_effect", sheetFrame("gem_box_effect", "block_" + std::to_string(n)), 80, 80,
              [n](cairo_t* cr, double w, double h) { drawBlock(cr, w, h, n); });
    }
    t.add("gem_box_effect", sheetFrame("gem_box_effect", "box_closed"), 120, 100,
          [](cairo_t* cr, double w, double h) { drawChest(cr, w, h, false); });
    t.add("gem_box_effect", sheetFrame("gem_box_effect", "box_open"), 120, 100,
          [](cairo_t* cr, double w, double h) { drawChest(cr, w, h, true); });
    t.add("effect_milk", sheetFrame("effect_milk", "frozen_ice"), 80, 80,
          [](cairo_t* cr, double w, double h) { drawIce(cr, w, h); });
    t.add("genies_atlas", sheetFrame("genies_atlas", "snake_head"), 80, 80,
          [](cairo_t* cr, double w, double h) { drawSnakePart(cr, w, h, true); });
    t.add("genies_atlas", sheetFrame("genies_atlas", "snake_body"), 80, 80,
          [](cairo_t* cr, double w, double h) { drawSnakePart(cr, w, h, false); });
    t.add("genies_atlas", sheetFrame("genies_atlas", "fox"), 80, 80,
          [](cairo_t* cr, double w, double h) { drawFox(cr, w, h); });
    t.add("genies_atlas", sheetFrame("genies_atlas", "door_source"), 80, 80,
          [](cairo_t* cr, double w, double h) { drawDoor(cr, w, h, true); });
    t.add("genies_atlas", sheetFrame("genies_atlas", "door_destination"), 80, 80,
          [](cairo_t* cr, double w, double h) { drawDoor(cr, w, h, false); });
    t.add("genies_atlas", sheetFrame("genies_atlas", "door_large_source"), 160, 160,
          [](cairo_t* cr, double w, double h) { drawDoor(cr, w, h, true); });
    t.add("genies_atlas", sheetFrame("genies_atlas", "door_large_destination"), 160, 160,
          [](cairo_t* cr, double w, double h) { drawDoor(cr, w, h, false); });
    t.add("effect_flower", sheetFrame("effect_flower", "seed"), 80, 80,
          [](cairo_t* cr, double w, double h) { drawSeed(cr, w, h); });
    t.add("effect_mystery", sheetFrame("effect_mystery", "package"), 80, 80,
          [](cairo_t* cr, double w, double h) { drawPackage(cr, w, h); });
    t.add("gem_box_effect", sheetFrame("gem_box_effect", "offering_base"), 90, 90,
          drawOfferingBase);
    t.add("gem_box_effect", sheetFrame("gem_box_effect", "flux_ring"), 100, 100, drawFluxRing);
}

}  // namespace

void addObstacleFrames(FrameTable& t) {
    // The order of the names is the level: the plain swirl gets one band, and swirl_5, at index 4,
    // gets five.
    const char* pots[5] = {"swirl", "swirl_2", "swirl_3", "swirl_4", "swirl_5"};
    for (int i = 0; i < 5; ++i) {
        t.add("swirl", figure(pots[i]), 80, 80,
              [i](cairo_t* cr, double w, double h) { drawPot(cr, i + 1, w, h); });
    }
    t.add("chains", figure("chains"), 80, 80, drawChains);
    t.add("chains", figure("color_field_white"), 80, 80,
          [](cairo_t* cr, double w, double h) { drawJelly(cr, w, h, false); });
    t.add("chains", figure("mark_lock1"), 80, 80,
          [](cairo_t* cr, double w, double h) { drawJelly(cr, w, h, true); });
    addMarks(t);
    t.add("effect_flower", figure("grass1"), 80, 80,
          [](cairo_t* cr, double w, double h) { drawGrass(cr, w, h, 1); });
    t.add("effect_flower", figure("grass2"), 80, 80,
          [](cairo_t* cr, double w, double h) { drawGrass(cr, w, h, 2); });
    // The suffix counts the opposite way to the depth: the name without a number has three teeth,
    // _1 has two and _2 has one.
    const std::pair<const char*, int> holders[] = {
        {"mystery_piece_holder", 3}, {"mystery_piece_holder_1", 2}, {"mystery_piece_holder_2", 1}};
    for (const auto& [name, depth] : holders) {
        // The value is copied into a plain variable because C++17 does not allow a lambda to
        // capture a structured binding.
        const int d = depth;
        t.add("effect_mystery", figure(name), 80, 80,
              [d](cairo_t* cr, double w, double h) { drawHolder(cr, w, h, d); });
    }
    t.add("figures", figure("bonus2_h"), 80, 80, drawKey);
    for (const char* what : {"line", "paw", "key", "butterfly", "x", "bomb", "rainbow"}) {
        // Each lambda keeps its own string, which drawWell compares later to choose the icon. The
        // frame name adds a fixed 3 to it, as in wishing_well_line3.
        const std::string kind = what;
        t.add("genies_atlas", figure("wishing_well_" + kind + "3"), 80, 80,
              [kind](cairo_t* cr, double w, double h) { drawWell(cr, kind, w, h); });
    }
    t.add("figures", figure("way_finish"), 80, 80,
          [](cairo_t* cr, double w, double h) { drawChest(cr, w, h, false); });
    // The house names do not follow the order of the kinds: building_part is the base alone, kind
    // 3, and building_part1 the house with its roof, kind 2.
    const std::pair<const char*, int> targets[] = {
        {"gold_group", 0}, {"box_group", 1}, {"building_part", 3}, {"building_part1", 2}};
    for (const auto& [name, kind] : targets) {
        const int k = kind;
        t.add("count_stone", figure(name), 80, 80,
              [k](cairo_t* cr, double w, double h) { drawTargetGroup(cr, w, h, k); });
    }
    addLayoutPieces(t);
}

}  // namespace art
