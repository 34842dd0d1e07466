// A face at one size answers from memory what it once asked the font: the answers must be
// the font's own at that size whatever other sizes were asked in between, and the font must
// be asked (and resized) no more than needed, since each ask runs its hinting programs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/FontFace.h"
#include "engine/content/SizedFace.h"
#include "engine/content/TextRenderer.h"

namespace {

using engine::FontFace;
using engine::SizedFace;

// A font whose every answer depends on the size it was last given, and that counts what it
// was asked.
class CountingFace final : public FontFace {
public:
    int resizes = 0;
    int loads = 0;
    int renders = 0;
    mutable int kernings = 0;

    bool setPixelSize(float size) override {
        ++resizes;
        size_ = long(size);
        return size < 1000;
    }
    long lineHeight() const override { return size_ * 80; }
    long ascender() const override { return size_ * 60; }
    unsigned glyphIndex(std::uint32_t codePoint) const override { return codePoint % 100; }
    bool hasKerning() const override { return true; }
    long kerning(unsigned left, unsigned right) const override {
        ++kernings;
        return -long(left + right) * size_;
    }
    std::optional<long> advance(unsigned glyph) override {
        ++loads;
        if (glyph == 99) {
            return std::nullopt;
        }
        return long(glyph) * size_;
    }
    std::optional<Bitmap> render(unsigned glyph) override {
        ++renders;
        Bitmap bitmap;
        bitmap.width = int(size_);
        bitmap.rows = 1;
        bitmap.advance = long(glyph) * size_;
        bitmap.coverage.assign(std::size_t(size_), std::uint8_t(glyph));
        return bitmap;
    }

private:
    long size_ = 0;
};

TEST(SizedFaceTest, AnswersAtItsOwnSizeAndAsksTheFontOnce) {
    CountingFace font;
    SizedFace::FaceSizeState state;
    SizedFace small(font, state, 20);
    SizedFace large(font, state, 40);
    ASSERT_TRUE(small.usable());
    ASSERT_TRUE(large.usable());
    EXPECT_EQ(small.lineHeight(), 20 * 80);
    EXPECT_EQ(large.ascender(), 40 * 60);
    EXPECT_EQ(font.resizes, 2);

    // Interleaved as a score label and a target counter at two sizes would ask.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(small.advance(7), 7 * 20);
        EXPECT_EQ(large.advance(7), 7 * 40);
        EXPECT_EQ(small.kerning(3, 4), -7 * 20);
        EXPECT_EQ(large.kerning(3, 4), -7 * 40);
        const FontFace::Bitmap* drawn = small.render(5);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->width, 20);
        EXPECT_EQ(drawn->coverage.front(), 5);
        EXPECT_EQ(large.render(5)->width, 40);
    }
    EXPECT_EQ(small.advance(99), std::nullopt) << "a glyph that cannot load stays unloadable";
    EXPECT_EQ(small.advance(99), std::nullopt);
    EXPECT_EQ(font.loads, 3);
    EXPECT_EQ(font.kernings, 2);
    EXPECT_EQ(font.renders, 2);
    // Resized only when the other size asks something new: once each on creation, six
    // times in the first round (each question alternates), once more for glyph 99.
    EXPECT_EQ(font.resizes, 2 + 6 + 1);
}

TEST(SizedFaceTest, ASizeTheFontRefusesIsNotUsable) {
    CountingFace font;
    SizedFace::FaceSizeState state;
    SizedFace refused(font, state, 2000);
    EXPECT_FALSE(refused.usable());
    SizedFace fine(font, state, 30);
    EXPECT_TRUE(fine.usable());
    EXPECT_EQ(fine.advance(2), 60) << "the refused size left the font at no size of ours";
}

// The real font with hinting programs, whose set-up program runs again on every resize: the
// renderer's widths at interleaved sizes are those of a face opened afresh at each size.
TEST(SizedFaceTest, RendererMeasuresAsAFreshFaceAtEverySize) {
    const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    struct Case {
        float size;
        const char* text;
    };
    const std::vector<Case> cases = {{36, "Score : 1230"}, {24, "Score : 1230"},
                                     {36, "Score : 4567"}, {51, "AVAVA 89"},
                                     {24, "WAVE 10"},      {36.5f, "Score : 1230"}};
    for (const Case& c : cases) {
        std::unique_ptr<FontFace> fresh = FontFace::openWithFreeType(path);
        ASSERT_NE(fresh, nullptr);
        ASSERT_TRUE(fresh->setPixelSize(c.size));
        long pen = 0;
        unsigned previous = 0;
        for (std::uint32_t cp : engine::decodeUtf8(c.text)) {
            const unsigned glyph = fresh->glyphIndex(cp);
            if (fresh->hasKerning() && previous && glyph) {
                pen += fresh->kerning(previous, glyph);
            }
            pen += fresh->advance(glyph).value_or(0);
            previous = glyph;
        }
        engine::TextStyle style;
        style.fontPath = path;
        style.fontSize = c.size;
        engine::TextMetrics m = engine::TextRenderer::instance().measure(style, c.text);
        EXPECT_EQ(m.width, std::ceil(float(pen) / 64.0f)) << c.size << " " << c.text;
        EXPECT_EQ(m.lineHeight, float(fresh->lineHeight()) / 64.0f) << c.size;
    }
}

}  // namespace
