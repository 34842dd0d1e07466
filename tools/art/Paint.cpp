/*
 * Draws shapes, shaded fills and text on a cairo context, with y taken to grow downwards. The path
 * builders only add to the current path; a fill helper called afterwards paints it and either
 * consumes or keeps it. The text functions share one file-wide font face, which is set once a font
 * has loaded, so loading has to come before text is measured or drawn for both to use that font.
 */
#include "tools/art/Paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace art {

namespace {

// Null until setGameFont succeeds; until then selectFont picks the sans face.
cairo_font_face_t* gFace = nullptr;

void selectFont(cairo_t* cr, double size) {
    if (gFace != nullptr) {
        cairo_set_font_face(cr, gFace);
    } else {
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
    cairo_set_font_size(cr, size);
}

}  // namespace

Rgb hex(unsigned rgb) {
    // 0xff8000 gives r = 1, g = 128 / 255 (about 0.5) and b = 0; bits above the low 24 are
    // ignored.
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void pathLine(cairo_t* cr, std::initializer_list<double> xy) {
    cairo_new_sub_path(cr);
    // Testing it + 1 drops an unpaired last value and stops the step of two from passing the end:
    // five numbers give two points.
    for (auto it = xy.begin(); it != xy.end() && it + 1 != xy.end(); it += 2) {
        cairo_line_to(cr, *it, *(it + 1));
    }
}

void pathCircle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Capping r at half the shorter side keeps the corners from overlapping: a 10 x 40 box with r
    // = 8 gets r = 5. cairo_arc links each arc to the previous one with a straight line, so the
    // corner order is what draws the edges.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void pathPolygon(cairo_t* cr, double cx, double cy, double r, int sides, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        double a = turn + 2 * M_PI * i / sides;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starting at -pi/2 points the first tip up; 5 points give 10 vertices, 36 degrees apart,
        // alternating outer and inner.
        double a = -M_PI / 2 + M_PI * i / points;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void pathDrop(cairo_t* cr, double cx, double cy, double r) {
    // A round belly with a pointed tip at the top.
    double by = cy + r * 0.25;
    // For r = 100 the belly has radius 72 and a centre 25 below cy, so its bottom is at 97, just
    // inside r. The curves meet the arc vertically, which keeps the joins smooth.
    double br = r * 0.72;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + br * 0.45, by - br * 0.9, cx + br, by - br * 0.5, cx + br, by);
    cairo_arc(cr, cx, by, br, 0, M_PI);
    cairo_curve_to(cr, cx - br, by - br * 0.5, cx - br * 0.45, by - br * 0.9, cx, cy - r);
    cairo_close_path(cr);
}

void pathDiamond(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - ry);
    cairo_line_to(cr, cx + rx, cy);
    cairo_line_to(cr, cx, cy + ry);
    cairo_line_to(cr, cx - rx, cy);
    cairo_close_path(cr);
}

void pathHeart(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + r);
    cairo_curve_to(cr, cx - r * 1.3, cy + r * 0.1, cx - r * 0.9, cy - r * 1.1, cx, cy - r * 0.45);
    cairo_curve_to(cr, cx + r * 0.9, cy - r * 1.1, cx + r * 1.3, cy + r * 0.1, cx, cy + r);
    cairo_close_path(cr);
}

void fillShaded(cairo_t* cr, Rgb c, double cx, double cy, double r, double outline) {
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.15);
    Rgb hi = c.lighter(0.35);
    Rgb lo = c.darker(0.25);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    // The path is kept for the stroke below; both branches then leave it empty.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this one can be released.
    cairo_pattern_destroy(p);
    if (outline > 0) {
        setColour(cr, c.darker(0.55));
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void gloss(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_save(cr);
    // For r = 100 the ellipse is centred 30 left and 45 up, with half-axes 38 and 20. The arc
    // extends the current path, so that should be empty on entry.
    cairo_translate(cr, cx - r * 0.3, cy - r * 0.45);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, r * 0.38, r * 0.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path is not part of cairo's saved state, so the ellipse survives the restore with its
    // transform applied.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    // Unlike fillShaded this keeps the path, so the caller can still stroke it or has to clear it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void setGameFont(const std::string& ttfPath) {
    static FT_Library library = nullptr;
    if (library == nullptr && FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "vellomar-art: FreeType failed to start; using a sans font\n");
        return;
    }
    FT_Face face = nullptr;
    // On failure gFace is left untouched, as it is assigned only after a successful load.
    if (FT_New_Face(library, ttfPath.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "vellomar-art: cannot read font %s; using a sans font\n",
                     ttfPath.c_str());
        return;
    }
    // The face lives as long as the program: the generator is a short batch run.
    gFace = cairo_ft_font_face_create_for_ft_face(face, 0);
}

double fitTextSize(cairo_t* cr, const std::string& text, double size, double maxWidth) {
    selectFont(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Assumes width grows in proportion to size: an advance of 200 at size 40 with maxWidth 150
    // gives 30. Text that already fits keeps its size.
    if (ext.x_advance > maxWidth && ext.x_advance > 0) {
        size *= maxWidth / ext.x_advance;
    }
    return size;
}

void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
              Rgb outline, double outlineWidth) {
    cairo_save(cr);
    selectFont(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // y_bearing runs from the baseline to the top of the ink, normally negative: with -20 and
    // height 20 the baseline lands 10 below cy, centring the ink.
    cairo_move_to(cr, cx - ext.x_advance / 2, cy - (ext.y_bearing + ext.height / 2));
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setColour(cr, outline);
        // A stroke straddles the path and the later fill covers its inner half, so doubling leaves
        // outlineWidth visible outside.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace art
