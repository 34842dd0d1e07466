/*
 * Turns drawing callbacks into image files. A frame of a sheet or atlas is rendered on its own
 * surface, trimmed to its visible pixels, perhaps turned, and given a box; packShelves then sets
 * the box positions, and the frames are copied into one texture, written as a PNG with a property
 * list beside it. Rendered frames and boxes are matched by index, so neither vector may be
 * reordered in between. Standalone pictures skip trimming and packing.
 */
#include "tools/art/SheetWriter.h"

#include <cairo.h>
#include <jpeglib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "tools/art/PlistWriter.h"
#include "tools/art/ShelfPacker.h"

namespace art {

namespace {

namespace fs = std::filesystem;

// Gaps of transparent pixels around every frame in a sheet.
constexpr int kPadding = 2;

// Frames at least this much taller than wide are stored turned, which packs tall pictures
// onto the short shelves of the others.
constexpr double kTurnRatio = 1.5;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface newSurface(int w, int h) {
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), &cairo_surface_destroy);
}

// A cairo context keeps its first error and ignores later drawing, so one status check after the
// callback covers the whole picture.
Surface render(const DrawFn& draw, int w, int h) {
    Surface s = newSurface(w, h);
    cairo_t* cr = cairo_create(s.get());
    draw(cr, w, h);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(cairo_status(cr)));
    }
    cairo_destroy(cr);
    // Pending drawing must reach the pixel memory before opaqueBox or writeJpeg reads it directly.
    cairo_surface_flush(s.get());
    return s;
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// The smallest box holding every pixel that is not fully transparent, widened by one pixel
// where needed so the offset of its centre from the picture's centre is a whole number.
Box opaqueBox(cairo_surface_t* s) {
    int w = cairo_image_surface_get_width(s);
    int h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // The bounds start inside out, so the first visible pixel sets all four; x1 still at -1 after
    // the loops means there was none.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {  // nothing drawn: keep a 2 x 2 (or 1 x 1) transparent middle
        // The size keeps the picture's parity, so the centre offset is zero: width 5 gives x 2 and
        // width 1, width 4 gives x 1 and width 2.
        return {(w - 2 + w % 2) / 2, (h - 2 + h % 2) / 2, 2 - w % 2, 2 - h % 2};
    }
    Box b{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    // In a picture 10 wide, pixels in columns 3 to 5 have a centre offset of -0.5; widening to
    // columns 2 to 5 makes it -1. At x 0 the box grows to the right, where the odd difference
    // guarantees a free column.
    if ((w - b.w) % 2 != 0) {
        if (b.x > 0) {
            --b.x;
        }
        ++b.w;
    }
    if ((h - b.h) % 2 != 0) {
        if (b.y > 0) {
            --b.y;
        }
        ++b.h;
    }
    return b;
}

// A drawn frame waiting for its place. spec is borrowed from the caller, and trim stays in
// unturned picture coordinates even when rotated is set.
struct Rendered {
    const FrameRecipe* spec;
    Surface surface;
    Box trim;
    bool rotated;
};

void composite(cairo_t* cr, const Rendered& r, const PackBox& at) {
    cairo_save(cr);
    if (r.rotated) {
        // Turned clockwise: the picture's top-left corner lands at the box's top-right.
        cairo_translate(cr, at.x + r.trim.h, at.y);
        // Maps (x, y) to (-y, x). A 20 x 40 trim placed at (2, 2) has its origin at (42, 2), so
        // its bottom-left corner (0, 40) lands at (2, 2).
        cairo_rotate(cr, M_PI / 2);
    } else {
        cairo_translate(cr, at.x, at.y);
    }
    // The SOURCE operator overwrites what it covers, transparency included, so without this clip a
    // frame would wipe its neighbours.
    cairo_rectangle(cr, 0, 0, r.trim.w, r.trim.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, r.surface.get(), -r.trim.x, -r.trim.y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
}

PackedFrame describe(const Rendered& r, const PackBox& at) {
    PackedFrame f;
    f.name = r.spec->name;
    f.x = at.x;
    f.y = at.y;
    f.width = r.trim.w;
    f.height = r.trim.h;
    f.rotated = r.rotated;
    f.trimX = r.trim.x;
    f.trimY = r.trim.y;
    f.sourceWidth = r.spec->width;
    f.sourceHeight = r.spec->height;
    // Both halvings are exact because opaqueBox matched the parities. Source width 100 with trim x
    // 10 and width 60 gives (20 + 60 - 100) / 2 = -10.
    f.offsetX = (2 * r.trim.x + r.trim.w - r.spec->width) / 2;
    f.offsetY = (r.spec->height - 2 * r.trim.y - r.trim.h) / 2;
    return f;
}

void writePng(cairo_surface_t* s, const fs::path& file) {
    fs::create_directories(file.parent_path());
    if (cairo_surface_write_to_png(s, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void writeText(const std::string& text, const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

// Drops alpha. Cairo's colours are premultiplied, so a translucent pixel comes out as if laid over
// black.
void writeJpeg(cairo_surface_t* s, const fs::path& file, int quality) {
    fs::create_directories(file.parent_path());
    FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        throw std::runtime_error("cannot write " + file.string());
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = cairo_image_surface_get_width(s);
    cinfo.image_height = cairo_image_surface_get_height(s);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and would reset a quality chosen earlier, so this call
    // stays between the two.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(cinfo.image_width * 3);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    while (cinfo.next_scanline < cinfo.image_height) {
        const auto* px = reinterpret_cast<const uint32_t*>(data + cinfo.next_scanline * stride);
        for (unsigned x = 0; x < cinfo.image_width; ++x) {
            row[x * 3] = (px[x] >> 16) & 0xff;
            row[x * 3 + 1] = (px[x] >> 8) & 0xff;
            row[x * 3 + 2] = px[x] & 0xff;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
}

// Draws, trims and packs `frames` into one texture, written as `base`.png beside the
// property list `base` + `listSuffix`.
void writePacked(const fs::path& base, const std::string& listSuffix,
                 const std::vector<const FrameRecipe*>& frames) {
    std::vector<Rendered> rendered;
    std::vector<PackBox> boxes;
    for (const FrameRecipe* spec : frames) {
        Surface s = render(spec->draw, spec->width, spec->height);
        Box trim = opaqueBox(s.get());
        // Decided on the trimmed size: 30 x 45 is turned, 30 x 44 is not. The box gets the swapped
        // size, while trim keeps the original one.
        bool turned = trim.h >= kTurnRatio * trim.w;
        boxes.push_back({turned ? trim.h : trim.w, turned ? trim.w : trim.h, 0, 0});
        rendered.push_back({spec, std::move(s), trim, turned});
    }
    // Sets x and y in place and leaves the boxes in input order, so boxes[i] still belongs to
    // rendered[i].
    PackResult size = packShelves(boxes, kPadding);

    Surface texture = newSurface(size.width, size.height);
    cairo_t* cr = cairo_create(texture.get());
    std::vector<PackedFrame> packed;
    for (size_t i = 0; i < rendered.size(); ++i) {
        composite(cr, rendered[i], boxes[i]);
        packed.push_back(describe(rendered[i], boxes[i]));
    }
    cairo_destroy(cr);
    cairo_surface_flush(texture.get());

    const std::string stem = base.filename().string();
    writePng(texture.get(), base.parent_path() / (stem + ".png"));
    writeText(sheetPlist(packed, stem + ".png", size.width, size.height),
              base.parent_path() / (stem + listSuffix));
}

}  // namespace

void writeSheet(const fs::path& outDir, const std::string& sheet,
                const std::vector<const FrameRecipe*>& frames) {
    writePacked(outDir / "image" / "plist" / sheet, ".plist", frames);
}

void writeAtlas(const fs::path& outDir, const AtlasRecipe& atlas) {
    std::vector<const FrameRecipe*> frames;
    for (const FrameRecipe& f : atlas.frames) {
        frames.push_back(&f);
    }
    writePacked(outDir / atlas.path, ".atlas", frames);
}

void writeImage(const fs::path& outDir, const ImageRecipe& image) {
    Surface s = render(image.draw, image.width, image.height);
    const fs::path file = outDir / image.path;
    // The match is exact and case-sensitive; other extensions, .jpeg included, give a PNG.
    if (file.extension() == ".jpg") {
        writeJpeg(s.get(), file, 90);
    } else {
        writePng(s.get(), file);
    }
}

}  // namespace art
