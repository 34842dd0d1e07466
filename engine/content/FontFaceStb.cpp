/*
 * Implements the font interface over stb_truetype, which does no hinting, so the scaled values are
 * rounded to whole pixels here. The defines must precede the include: they compile the library's
 * body into this file with internal linkage. After opening, setPixelSize must succeed before
 * anything is measured, because the scale and both line metrics start at zero and are set there.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <cmath>
#include <cstdlib>

#include "engine/content/FontFace.h"
#include "engine/core/FileSystem.h"

namespace engine {

namespace {

long toFixed(float pixels) {
    return std::lround(pixels * 64.0f);
}

// Whole pixels in 26.6, as a hinting rasteriser rounds its metrics.
long roundPixel(long fixed) {
    // Adds half a pixel and clears the six fraction bits: 100 (about 1.56 pixels) becomes 132,
    // then 128, which is 2 pixels.
    return (fixed + 32) & ~63L;
}
long ceilPixel(long fixed) {
    // Rounds up and leaves whole pixels alone: 65 becomes 128, 64 stays 64.
    return (fixed + 63) & ~63L;
}

class StbFace final : public FontFace {
public:
    explicit StbFace(std::vector<std::uint8_t> file) : file_(std::move(file)) {}

    // font_ keeps a pointer into the buffer of file_, so this runs once the bytes are in the
    // object, and file_ must not change afterwards. A negative offset means the data was not
    // recognised as a font.
    bool init() {
        const int offset = stbtt_GetFontOffsetForIndex(file_.data(), 0);
        return offset >= 0 && stbtt_InitFont(&font_, file_.data(), offset) != 0;
    }

    bool setPixelSize(float size) override {
        // Written as a negation so that NaN is refused along with zero and negative sizes.
        if (!(size > 0)) {
            return false;
        }
        scale_ = stbtt_ScaleForMappingEmToPixels(&font_, size);
        int ascent = 0;
        int descent = 0;
        int gap = 0;
        stbtt_GetFontVMetrics(&font_, &ascent, &descent, &gap);
        // With 1000 units per em and size 20 the scale is 0.02, so an ascent of 930 is 18.6
        // pixels, 1190 in 26.6, and rounds up to 1216, or 19 pixels.
        ascender_ = ceilPixel(toFixed(static_cast<float>(ascent) * scale_));
        // Descent is normally negative, below the baseline, so subtracting it adds to the height.
        lineHeight_ = roundPixel(toFixed(static_cast<float>(ascent - descent + gap) * scale_));
        return true;
    }
    long lineHeight() const override { return lineHeight_; }
    long ascender() const override { return ascender_; }

    unsigned glyphIndex(std::uint32_t codePoint) const override {
        return static_cast<unsigned>(stbtt_FindGlyphIndex(&font_, static_cast<int>(codePoint)));
    }
    // Only the classic kerning table counts, as it does for FreeType's pair kerning; the
    // positioning table's pairs are a shaper's business.
    bool hasKerning() const override { return font_.kern != 0; }
    long kerning(unsigned left, unsigned right) const override {
        if (!hasKerning()) {
            return 0;
        }
        // An internal function of the library, reachable because its body is compiled into this
        // file. The public kerning call would also consult the positioning table.
        const int units =
            stbtt__GetGlyphKernInfoAdvance(&font_, static_cast<int>(left), static_cast<int>(right));
        return roundPixel(toFixed(static_cast<float>(units) * scale_));
    }

    std::optional<long> advance(unsigned glyph) override {
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&font_, static_cast<int>(glyph), &advance, &bearing);
        return roundPixel(toFixed(static_cast<float>(advance) * scale_));
    }

    std::optional<Bitmap> render(unsigned glyph) override {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        const int index = static_cast<int>(glyph);
        stbtt_GetGlyphBitmapBox(&font_, index, scale_, scale_, &x0, &y0, &x1, &y1);
        Bitmap out;
        out.width = std::max(0, x1 - x0);
        out.rows = std::max(0, y1 - y0);
        out.left = x0;
        // The box has y growing downwards, while top counts upwards from the baseline: y0 = -12
        // and y1 = 3 give 15 rows and a top of 12.
        out.top = -y0;
        out.advance = advance(glyph).value_or(0);
        out.coverage.assign(static_cast<std::size_t>(out.width) * out.rows, 0);
        // A glyph without an outline, such as a space, has an empty box; it keeps its advance and
        // has nothing to draw.
        if (!out.coverage.empty()) {
            stbtt_MakeGlyphBitmap(&font_, out.coverage.data(), out.width, out.rows, out.width,
                                  scale_, scale_, index);
        }
        return out;
    }

private:
    std::vector<std::uint8_t> file_;  // stb_truetype reads the font from here as it goes
    stbtt_fontinfo font_{};
    float scale_ = 0;
    long ascender_ = 0;
    long lineHeight_ = 0;
};

}  // namespace

std::unique_ptr<FontFace> FontFace::openWithStb(const std::string& path) {
    auto bytes = FileSystem::readBytesAbsolute(path);
    if (!bytes || bytes->empty()) {
        return nullptr;
    }
    auto face = std::make_unique<StbFace>(std::move(*bytes));
    if (!face->init()) {
        return nullptr;
    }
    return face;
}

}  // namespace engine
