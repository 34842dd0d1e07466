/*
 * Implements the font interface over FreeType, with one FT_Face per object. A size must be set
 * before metrics, advances, kerning or bitmaps are read, because FreeType scales them to the size
 * held in the face. Loading a glyph overwrites the face's glyph slot, so the methods copy out what
 * they need before they return.
 */
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdlib>

#include "engine/content/FontFace.h"

namespace engine {

namespace {

// One library for every face: FreeType libraries are cheap, but faces must not outlive
// theirs, and the text renderer keeps its faces until the process ends.
FT_Library library() {
    // Initialised once, on first use. A failure is remembered as null, and openWithFreeType then
    // returns null for every path.
    static FT_Library shared = [] {
        FT_Library created = nullptr;
        return FT_Init_FreeType(&created) == 0 ? created : nullptr;
    }();
    return shared;
}

class FreeTypeFace final : public FontFace {
public:
    // Takes over the face and frees it in the destructor; copying is deleted because two owners
    // would free it twice.
    explicit FreeTypeFace(FT_Face face) : face_(face) {}
    ~FreeTypeFace() override { FT_Done_Face(face_); }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    bool setPixelSize(float size) override {
        // A width of 0 means the same as the height. At 72 dpi one point is one pixel, so 24.5
        // becomes 1568 in 26.6 units and gives 24.5 pixels per em.
        return FT_Set_Char_Size(face_, 0, FT_F26Dot6(std::lround(size * 64)), 72, 72) == 0;
    }
    long lineHeight() const override { return face_->size->metrics.height; }
    long ascender() const override { return face_->size->metrics.ascender; }

    unsigned glyphIndex(std::uint32_t codePoint) const override {
        return FT_Get_Char_Index(face_, codePoint);
    }
    bool hasKerning() const override { return FT_HAS_KERNING(face_); }
    long kerning(unsigned left, unsigned right) const override {
        // Starts at zero, so a failed lookup reads as no kerning.
        FT_Vector delta{0, 0};
        FT_Get_Kerning(face_, left, right, FT_KERNING_DEFAULT, &delta);
        return delta.x;
    }

    std::optional<long> advance(unsigned glyph) override {
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_DEFAULT) != 0) {
            return std::nullopt;
        }
        return face_->glyph->advance.x;
    }

    std::optional<Bitmap> render(unsigned glyph) override {
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_RENDER) != 0) {
            return std::nullopt;
        }
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        Bitmap out;
        out.width = static_cast<int>(bm.width);
        out.rows = static_cast<int>(bm.rows);
        out.left = slot->bitmap_left;
        out.top = slot->bitmap_top;
        out.advance = slot->advance.x;
        out.coverage.resize(static_cast<std::size_t>(out.width) * out.rows);
        // Source rows lie pitch bytes apart, which can be more than the width, while the output is
        // packed. With width 5 and pitch 8, row 2, column 1 is read from byte 17 and written to
        // byte 11.
        const unsigned pitch = static_cast<unsigned>(std::abs(bm.pitch));
        for (unsigned row = 0; row < bm.rows; ++row) {
            for (unsigned col = 0; col < bm.width; ++col) {
                out.coverage[row * bm.width + col] = bm.buffer[row * pitch + col];
            }
        }
        return out;
    }

private:
    FT_Face face_;
};

}  // namespace

std::unique_ptr<FontFace> FontFace::openWithFreeType(const std::string& path) {
    FT_Face face = nullptr;
    if (library() == nullptr || FT_New_Face(library(), path.c_str(), 0, &face) != 0) {
        return nullptr;
    }
    return std::make_unique<FreeTypeFace>(face);
}

}  // namespace engine
