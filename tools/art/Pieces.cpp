/*
 * Draws the candies and works out the curves that cross a cell from side to side. A candy's index
 * selects both its colour and its silhouette, and the silhouette is painted twice, as a shadow and
 * then as the shaded body. The crossing curve is defined by a single point function, which the
 * path function samples, so anything placed with that function follows the drawn line.
 */
#include "tools/art/Pieces.h"

#include <cmath>

namespace art {

// Entries must stay in index order, since drawCandy reads colour n from slot n - 1.
const std::array<CandyColour, 6>& candyColours() {
    static const std::array<CandyColour, 6> colours = {{
        {1, "fig4", "red", hex(0xee3b3b)},
        {2, "fig3", "yellow", hex(0xffcf1f)},
        {3, "fig1", "blue", hex(0x2f86f0)},
        {4, "fig2", "green", hex(0x3cc44c)},
        {5, "fig5", "purple", hex(0xa24ee6)},
        {6, "fig9", "orange", hex(0xff8a1c)},
    }};
    return colours;
}

void pathCandyShape(cairo_t* cr, int index, double cx, double cy, double r) {
    switch (index) {
        case 1:
            pathCircle(cr, cx, cy, r * 0.92);
            break;
        case 2:
            // Moving the star down balances it: its top tip is 0.96r above cy and its lowest tips
            // about 0.89r below.
            pathStar(cr, cx, cy + r * 0.06, r * 1.02, r * 0.5, 5);
            break;
        case 3:
            pathRoundRect(cr, cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6, r * 0.28);
            break;
        case 4:
            pathDrop(cr, cx, cy - r * 0.02, r);
            break;
        case 5:
            pathDiamond(cr, cx, cy, r * 0.82, r);
            break;
        default:
            // A turn of 30 degrees puts vertices at the top and bottom.
            pathPolygon(cr, cx, cy, r * 0.93, 6, M_PI / 6);
            break;
    }
}

void drawCandy(cairo_t* cr, int index, double cx, double cy, double r) {
    const Rgb c = candyColours()[index - 1].rgb;
    // A soft drop shadow first keeps the piece readable on light tiles.
    cairo_save(cr);
    cairo_translate(cr, 0, r * 0.06);
    pathCandyShape(cr, index, cx, cy, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    // Undoes the shift, so the body sits 0.06r above its shadow.
    cairo_restore(cr);
    pathCandyShape(cr, index, cx, cy, r);
    fillShaded(cr, c, cx, cy, r, r * 0.08);
    gloss(cr, cx, cy, r * 0.9);
}

namespace {

void sidePoint(Side s, double w, double h, double& x, double& y) {
    x = w / 2;
    y = h / 2;
    switch (s) {
        case Side::Left:
            x = 0, y = h / 2;
            break;
        case Side::Right:
            x = w, y = h / 2;
            break;
        case Side::Top:
            x = w / 2, y = 0;
            break;
        case Side::Bottom:
            x = w / 2, y = h;
            break;
    }
}

bool horizontal(Side s) {
    return s == Side::Left || s == Side::Right;
}

}  // namespace

void pointBetweenSides(Side from, Side to, double w, double h, double t, double& x, double& y,
                       double& angle) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    sidePoint(from, w, h, x0, y0);
    sidePoint(to, w, h, x1, y1);
    // Covers opposite sides; equal sides give a fixed point and angle 0.
    if (horizontal(from) == horizontal(to)) {
        x = x0 + (x1 - x0) * t;
        y = y0 + (y1 - y0) * t;
        angle = std::atan2(y1 - y0, x1 - x0);
        return;
    }
    // Quarter circle around the corner both sides share.
    const double cx = (horizontal(from) ? x0 : x1) == 0 ? 0 : w;
    const double cy = (horizontal(from) ? y1 : y0) == 0 ? 0 : h;
    // Left to Top in a 100 x 100 cell turns about (0, 0) from pi/2 to 0; t = 0.5 gives about (35,
    // 35) and angle -pi/4, up and to the right.
    const double a0 = std::atan2(y0 - cy, x0 - cx);
    double a1 = std::atan2(y1 - cy, x1 - cx);
    // Keeps the sweep to a quarter turn: Right to Bottom gives -pi/2 and pi, so a1 becomes -pi.
    if (a1 - a0 > M_PI)
        a1 -= 2 * M_PI;
    if (a0 - a1 > M_PI)
        a1 += 2 * M_PI;
    const double a = a0 + (a1 - a0) * t;
    const double rx = w / 2, ry = h / 2;
    x = cx + rx * std::cos(a);
    y = cy + ry * std::sin(a);
    angle = a + (a1 > a0 ? M_PI / 2 : -M_PI / 2);
}

void pathBetweenSides(cairo_t* cr, Side from, Side to, double w, double h) {
    cairo_new_path(cr);
    const int steps = 24;
    // The inclusive bound gives 25 points, with t reaching exactly 1 at the far side.
    for (int i = 0; i <= steps; ++i) {
        double x, y, a;
        pointBetweenSides(from, to, w, h, double(i) / steps, x, y, a);
        cairo_line_to(cr, x, y);
    }
}

std::string figure(const std::string& stem) {
    return "image/plist/figures/" + stem + ".png";
}

}  // namespace art
