// The browser draws labels with stb_truetype, the desktop with FreeType: both must measure a
// label to the same size, or layouts would wrap and place text differently in the page.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/content/FontFace.h"
#include "engine/content/TextRenderer.h"

namespace {

using engine::FontFace;

// The game's font (drawn by the art build), which carries no hinting programs: both faces
// measure it to the 1/64 pixel. And a font with hinting programs and a table of hinted
// advances, which FreeType applies and stb_truetype cannot: there a glyph may come out a
// pixel wider or narrower, never more.
struct FontCase {
    std::string path;
    long perGlyph;  // 26.6 units a glyph's advance may differ by
};
void PrintTo(const FontCase& font, std::ostream* out) {
    *out << font.path;
}

const FontCase kGameFont{std::string(VELLOMAR_GENERATED_ASSETS) + "/Font/BPreplay.ttf", 0};
const FontCase kHintedFont{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 64};

struct Faces {
    std::unique_ptr<FontFace> freeType;
    std::unique_ptr<FontFace> stb;
};

Faces open(const std::string& path) {
    return {FontFace::openWithFreeType(path), FontFace::openWithStb(path)};
}

long lineWidth(FontFace& face, const std::string& text) {
    long pen = 0;
    unsigned previous = 0;
    for (std::uint32_t cp : engine::decodeUtf8(text)) {
        const unsigned glyph = face.glyphIndex(cp);
        if (face.hasKerning() && previous && glyph) {
            pen += face.kerning(previous, glyph);
        }
        pen += face.advance(glyph).value_or(0);
        previous = glyph;
    }
    return pen;
}

class FontFaceTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontFaceTest, BothRasterisersMeasureLabelsAlike) {
    Faces faces = open(GetParam().path);
    ASSERT_NE(faces.freeType, nullptr) << GetParam().path;
    ASSERT_NE(faces.stb, nullptr) << GetParam().path;
    EXPECT_EQ(faces.freeType->hasKerning(), faces.stb->hasKerning());
    for (const float size : {12.0f, 24.0f, 30.5f, 48.0f, 72.0f, 120.0f}) {
        SCOPED_TRACE("size " + std::to_string(size));
        ASSERT_TRUE(faces.freeType->setPixelSize(size));
        ASSERT_TRUE(faces.stb->setPixelSize(size));
        EXPECT_EQ(faces.stb->lineHeight(), faces.freeType->lineHeight());
        EXPECT_EQ(faces.stb->ascender(), faces.freeType->ascender());
        for (const std::string text :
             {"Level 12", "Moves", "Targets 3/5", "AVATAR Wo To", "Play", "0123456789",
              "Get 120 gold!", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"}) {
            const long glyphs = static_cast<long>(engine::decodeUtf8(text).size());
            EXPECT_NEAR(lineWidth(*faces.stb, text), lineWidth(*faces.freeType, text),
                        GetParam().perGlyph * glyphs)
                << text;
        }
    }
}

TEST_P(FontFaceTest, BothRasterisersDrawGlyphsInTheSamePlace) {
    Faces faces = open(GetParam().path);
    ASSERT_NE(faces.freeType, nullptr);
    ASSERT_NE(faces.stb, nullptr);
    ASSERT_TRUE(faces.freeType->setPixelSize(40));
    ASSERT_TRUE(faces.stb->setPixelSize(40));
    for (const char c : std::string("AgW8y.")) {
        SCOPED_TRACE(std::string("glyph ") + c);
        const auto a = faces.freeType->render(faces.freeType->glyphIndex(c));
        const auto b = faces.stb->render(faces.stb->glyphIndex(c));
        ASSERT_TRUE(a && b);
        // Hinting moves edges by a pixel at most; the ink is the same within a tenth, and a
        // few pixels' worth for a glyph as small as the full stop.
        EXPECT_NEAR(b->left, a->left, 1);
        EXPECT_NEAR(b->top, a->top, 1);
        EXPECT_NEAR(b->width, a->width, 2);
        EXPECT_NEAR(b->rows, a->rows, 2);
        EXPECT_NEAR(b->advance, a->advance, GetParam().perGlyph);
        double inkA = 0;
        double inkB = 0;
        for (auto v : a->coverage) {
            inkA += v;
        }
        for (auto v : b->coverage) {
            inkB += v;
        }
        EXPECT_NEAR(inkB, inkA, inkA * 0.1 + 4 * 255);
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontFaceTest, ::testing::Values(kGameFont, kHintedFont),
                         [](const auto& info) { return info.index == 0 ? "Game" : "Hinted"; });

TEST(FontFaceFiles, ABrokenOrMissingFileOpensNoFace) {
    EXPECT_EQ(FontFace::openWithStb("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(FontFace::openWithFreeType("/nonexistent/font.ttf"), nullptr);
    const std::string notAFont = std::string(VELLOMAR_TEST_DATA) + "/levels/valid/levels.json";
    EXPECT_EQ(FontFace::openWithStb(notAFont), nullptr);
    EXPECT_EQ(FontFace::openWithFreeType(notAFont), nullptr);
}

}  // namespace
