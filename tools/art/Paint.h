#pragma once

#include <cairo.h>

#include <initializer_list>
#include <string>

namespace art {

struct Rgb {
    double r, g, b;
    Rgb mix(Rgb o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
    }
    Rgb lighter(double t) const { return mix({1, 1, 1}, t); }
    Rgb darker(double t) const { return mix({0, 0, 0}, t); }
};

Rgb hex(unsigned rgb);
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// Path builders: each starts a new sub-path and closes it, so they can be filled, stroked
// or used as a clip by the caller.
void pathCircle(cairo_t* cr, double cx, double cy, double r);
void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pathPolygon(cairo_t* cr, double cx, double cy, double r, int sides, double turn);
void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
void pathDrop(cairo_t* cr, double cx, double cy, double r);
void pathDiamond(cairo_t* cr, double cx, double cy, double rx, double ry);
void pathHeart(cairo_t* cr, double cx, double cy, double r);

// A new open path through the given points (x0, y0, x1, y1, ...), for strokes.
void pathLine(cairo_t* cr, std::initializer_list<double> xy);

// Fills the current path with a top-left lit radial gradient of the colour, then strokes
// it with a darker outline; the path is consumed. The bright, flat-with-one-highlight look
// every piece shares.
void fillShaded(cairo_t* cr, Rgb c, double cx, double cy, double r, double outline = 3.0);
// A soft white gloss ellipse in the upper left of a piece of radius r.
void gloss(cairo_t* cr, double cx, double cy, double r, double alpha = 0.45);
// A vertical linear gradient fill from top colour to bottom colour of the current path.
void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1);

// Text in the game font (falls back to cairo's sans when the font could not be loaded),
// centred on (cx, cy) with a dark outline so it reads on any background.
void setGameFont(const std::string& ttfPath);
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
              Rgb outline, double outlineWidth);
// Fits text into maxWidth by shrinking its size; answers the size to use.
double fitTextSize(cairo_t* cr, const std::string& text, double size, double maxWidth);

}  // namespace art
