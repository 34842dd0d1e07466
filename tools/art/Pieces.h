#pragma once

#include <cairo.h>

#include <array>
#include <string>

#include "tools/art/Paint.h"

namespace art {

// The six candy colours in game order (1 red ... 6 orange) with the frame suffix each uses
// and its silhouette, which differs per colour so the colours stay apart without hue.
struct CandyColour {
    int index;           // 1..6
    const char* fig;     // frame suffix, e.g. "fig4" for colour 1
    const char* cannon;  // colour word in the cannon frame names
    Rgb rgb;
};
const std::array<CandyColour, 6>& candyColours();

// The silhouette path of colour `index` (1..6) centred on (cx, cy), about r in radius.
void pathCandyShape(cairo_t* cr, int index, double cx, double cy, double r);
// A complete shaded candy with its gloss.
void drawCandy(cairo_t* cr, int index, double cx, double cy, double r);

// The four sides of a cell picture, for belts and paths that cross it.
enum class Side { Left, Right, Top, Bottom };
// A line (opposite sides) or a quarter arc (neighbouring sides) from the middle of one side
// of a w x h picture to the middle of another; a new path.
void pathBetweenSides(cairo_t* cr, Side from, Side to, double w, double h);
// Point and travel direction (radians, y down) at fraction t along that path.
void pointBetweenSides(Side from, Side to, double w, double h, double t, double& x, double& y,
                       double& angle);

// Frame names are built under this folder prefix, e.g. figure("fig4") ->
// "image/plist/figures/fig4.png".
std::string figure(const std::string& stem);

}  // namespace art
