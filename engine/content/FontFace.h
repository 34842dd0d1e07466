#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One font file as the text renderer needs it: line metrics at a pixel size, each glyph's
// advance, pair kerning and coverage bitmap. Lengths are 26.6 fixed point (1/64 pixel) and
// rounded to whole pixels the way a hinting rasteriser does (advances and kerning to the
// nearest pixel, the ascender up, the line height to the nearest), so labels measure the
// same whichever implementation the build chose: FreeType on the desktop
// (FontFaceFreeType.cpp), stb_truetype where FreeType is not available (FontFaceStb.cpp;
// the build defines VELLOMAR_FONTS_STB there).
class FontFace {
public:
    // A glyph's coverage, one byte per pixel, rows from the top; `left` and `top` place its
    // top left corner relative to the pen on the baseline (y up); `advance` moves the pen on.
    struct Bitmap {
        int width = 0;
        int rows = 0;
        int left = 0;
        int top = 0;
        long advance = 0;
        std::vector<std::uint8_t> coverage;
    };

    // The build's implementation; null when the file cannot be read or is no font.
    static std::unique_ptr<FontFace> open(const std::string& path);
    // Each implementation by name, for builds that have both (the desktop compares them).
    static std::unique_ptr<FontFace> openWithFreeType(const std::string& path);
    static std::unique_ptr<FontFace> openWithStb(const std::string& path);

    virtual ~FontFace() = default;

    // Sizes are pixels per em (the design units of a label); false when the face refuses it.
    virtual bool setPixelSize(float size) = 0;
    virtual long lineHeight() const = 0;
    virtual long ascender() const = 0;

    // 0 for a code point the font does not have (its "missing" glyph).
    virtual unsigned glyphIndex(std::uint32_t codePoint) const = 0;
    virtual bool hasKerning() const = 0;
    virtual long kerning(unsigned left, unsigned right) const = 0;
    // Empty when the glyph cannot be loaded; the pen then stays where it is.
    virtual std::optional<long> advance(unsigned glyph) = 0;
    virtual std::optional<Bitmap> render(unsigned glyph) = 0;
};

}  // namespace engine
