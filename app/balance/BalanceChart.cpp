// The balance chart, drawn with cairo: one column per level.
#include <cairo.h>

#include <algorithm>
#include <string>

#include "app/balance/BalanceTable.h"

namespace {

constexpr double kColumn = 14;
constexpr double kLeft = 56;
constexpr double kRight = 20;
constexpr double kTop = 40;
constexpr double kPlot = 300;
constexpr double kBottom = 46;

// Cairo's y grows downward, so a higher percent gives a smaller y: 0 lands at 340, 50 at 190 and
// 100 at 40.
double yFor(double percent) {
    return kTop + kPlot * (1.0 - percent / 100.0);
}

void drawAxes(cairo_t* cr, double width) {
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (int percent = 0; percent <= 100; percent += 20) {
        // The grid positions are whole numbers; the extra half unit centres the one-wide line on a
        // pixel row, where it would otherwise blur across two.
        const double y = yFor(percent) + 0.5;
        cairo_set_source_rgba(cr, 0.2, 0.2, 0.2, percent == 0 ? 1.0 : 0.25);
        cairo_move_to(cr, kLeft, y);
        cairo_line_to(cr, width - kRight, y);
        cairo_stroke(cr);
        // Back to opaque, or the label would come out as faint as its grid line.
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        const std::string label = std::to_string(percent) + " %";
        cairo_move_to(cr, 8, y + 4);
        cairo_show_text(cr, label.c_str());
    }
}

void drawLevel(cairo_t* cr, const LevelBalance& level, std::size_t index) {
    // Columns follow the position in the vector, not the level number, so a report on levels 5 to
    // 9 still starts at the left edge.
    const double x = kLeft + kColumn * static_cast<double>(index);
    const DifficultyBand band = bandFor(level.planned);
    // The planned band behind the bar.
    cairo_set_source_rgba(cr, 0.45, 0.75, 0.45, 0.35);
    // Low minus high, since y is flipped: a band of 40 to 80 starts at y 100 and is 120 tall.
    cairo_rectangle(cr, x, yFor(band.high), kColumn, yFor(band.low) - yFor(band.high));
    cairo_fill(cr);
    const double rate = level.bot.winRate();
    if (level.inBand()) {
        cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    } else {
        cairo_set_source_rgb(cr, 0.85, 0.3, 0.2);
    }
    // The bar leaves 3 units free on each side so that the band stays visible beside it. A rate of
    // 0 has no height and draws nothing.
    cairo_rectangle(cr, x + 3, yFor(rate), kColumn - 6, yFor(0) - yFor(rate));
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_arc(cr, x + kColumn / 2, yFor(level.random.winRate()), 2.5, 0, 6.2832);
    cairo_fill(cr);
    // Tests the level's own number, so a chart starting at level 7 has its first label at 10.
    if (level.number % 5 == 0 || level.number == 1) {
        const std::string label = std::to_string(level.number);
        cairo_set_font_size(cr, 10);
        cairo_move_to(cr, x + 1, yFor(0) + 14);
        cairo_show_text(cr, label.c_str());
    }
}

void drawLegend(cairo_t* cr) {
    cairo_set_font_size(cr, 12);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_move_to(cr, kLeft, 22);
    cairo_show_text(cr,
                    "Win rate per level: bar = bot (blue inside the planned band shown green, "
                    "red outside), dot = random swaps");
    cairo_move_to(cr, kLeft, kTop + kPlot + 34);
    cairo_show_text(cr, "level");
}

}  // namespace

bool writeBalanceChart(const std::vector<LevelBalance>& levels, const std::string& path,
                       std::string* error) {
    // The minimum width holds up to 40 levels (636); from 41 (650) the image grows by one column
    // per level.
    const double width =
        std::max(640.0, kLeft + kRight + kColumn * static_cast<double>(levels.size()));
    const double height = kTop + kPlot + kBottom;
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = cairo_create(surface);
    // A new ARGB32 surface is transparent. The white must go on first, because painting covers the
    // whole surface.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    drawAxes(cr, width);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        drawLevel(cr, levels[i], i);
    }
    drawLegend(cr);
    cairo_destroy(cr);
    // A surface that could not be created also reports its error here, as cairo turns the drawing
    // calls on it into no-ops.
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    // Must come before the reset below, which requires that no cairo object is still in use; the
    // status is kept by value for the check after it.
    cairo_surface_destroy(surface);
    // The text drawing keeps font caches for the life of the process; the chart is drawn
    // once, so they go with it.
    cairo_debug_reset_static_data();
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) {
            *error = path + ": " + cairo_status_to_string(status);
        }
        return false;
    }
    return true;
}
