/*
 * Collects the recipes of one sheet, or of all sheets, and composes them into a single captioned
 * PNG. Each recipe is drawn at its own size on a temporary surface, which is then scaled onto the
 * shared page over a checkered ground. The page height follows from the number of frames, so the
 * selection is finished before the page is created.
 */
#include "tools/art/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "tools/art/Paint.h"

namespace art {

namespace {

constexpr int kCell = 170;  // grid cell; larger frames are shown shrunk to fit
constexpr int kCaption = 22;
constexpr int kColumns = 8;

// The last tile of a row or column is cut to what remains, so the pattern ends exactly at the
// frame's edge: a width of 34 gives three tiles of 10 and one of 4.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    for (int j = 0; j * 10 < h; ++j) {
        for (int i = 0; i * 10 < w; ++i) {
            double g = ((i + j) % 2) ? 0.62 : 0.78;
            cairo_set_source_rgb(cr, g, g, g);
            cairo_rectangle(cr, x + i * 10, y + j * 10, std::min(10.0, w - i * 10),
                            std::min(10.0, h - j * 10));
            cairo_fill(cr);
        }
    }
}

std::string shortName(const std::string& name) {
    size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

void writeContactSheet(const FrameTable& table, const std::string& sheet, const std::string& file) {
    std::vector<const FrameRecipe*> frames;
    for (const FrameRecipe& f : table.frames()) {
        if (sheet.empty() || f.sheet == sheet) {
            frames.push_back(&f);
        }
    }
    // Rounds up: 17 frames give (17 + 7) / 8 = 3 rows. The minimum of one row keeps the height
    // above zero when no frame matched.
    const int rows = std::max<int>(1, (frames.size() + kColumns - 1) / kColumns);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kColumns * kCell,
                                                    rows * (kCell + kCaption));
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    cairo_paint(cr);
    for (size_t i = 0; i < frames.size(); ++i) {
        const FrameRecipe& f = *frames[i];
        const double x = (i % kColumns) * kCell, y = (i / kColumns) * (kCell + kCaption);
        // Leaves 5 px at both ends of the longer side and never enlarges: a 356 x 65 frame is
        // scaled by 160 / 356, about 0.45.
        const double scale = std::min(1.0, (kCell - 10.0) / std::max(f.width, f.height));
        const double w = f.width * scale, h = f.height * scale;
        const double fx = x + (kCell - w) / 2, fy = y + (kCell - h) / 2;
        checker(cr, fx, fy, w, h);
        cairo_surface_t* one = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, f.width, f.height);
        cairo_t* oc = cairo_create(one);
        f.draw(oc, f.width, f.height);
        cairo_destroy(oc);
        cairo_save(cr);
        cairo_translate(cr, fx, fy);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, one, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(one);
        const std::string caption = shortName(f.name);
        drawText(cr, caption, x + kCell / 2.0, y + kCell + kCaption / 2.0 - 2,
                 fitTextSize(cr, caption, 13, kCell - 6), hex(0xffffff), hex(0x000000), 0);
    }
    cairo_destroy(cr);
    // The status is kept so that the surface can be released before a failure is thrown.
    const cairo_status_t status = cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file);
    }
}

}  // namespace art
