/*
 * Measures and draws text labels with a real font, checking that sizes follow from the text, the
 * font size and the outline, and that drawing produces a matching texture. A label's texture is
 * made when it is rendered, so tests render first and inspect the pixels afterwards. The last test
 * covers the UTF-8 decoding used on label text.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/content/Label.h"
#include "engine/content/TextRenderer.h"

namespace {

using content_test::ContentTest;
using engine::Label;
using engine::TextAlign;

constexpr const char* kFont = "dejavu/DejaVuSans.ttf";

class TextTest : public ContentTest {};

TEST_F(TextTest, MeasuresLinesAndOutline) {
    Label* one = Label::createWithTTF("Score : 120", kFont, 36);
    Label* two = Label::createWithTTF("Score : 120\nlevel 3", kFont, 36);
    engine::Size a = one->getContentSize();
    engine::Size b = two->getContentSize();
    EXPECT_GT(a.width, 100);
    EXPECT_LT(a.width, 300);
    EXPECT_GT(a.height, 36);
    EXPECT_LT(a.height, 60);
    EXPECT_FLOAT_EQ(b.width, a.width) << "the widest line decides";
    // Line heights add up, so two lines are twice as tall as one, give or take a pixel of
    // rounding.
    EXPECT_NEAR(b.height, 2 * a.height, 1.0f);
    one->enableOutline({255, 0, 0, 255}, 2);
    // An outline of 2 is added on both sides, so width and height each grow by 4.
    EXPECT_FLOAT_EQ(one->getContentSize().width, a.width + 4);
    EXPECT_FLOAT_EQ(one->getContentSize().height, a.height + 4);
    // Same input, same size: what both backends rely on.
    EXPECT_EQ(Label::createWithTTF("Score : 120", kFont, 36)->getContentSize(), a);
    one->setString("Score : 1200");
    // The outline survives the change of text, so the longer string is compared with the outlined
    // width.
    EXPECT_GT(one->getContentSize().width, a.width + 4);
}

TEST_F(TextTest, RasterisesFillOverOutline) {
    Label* label = Label::createWithTTF("8", kFont, 40);
    label->setTextColor({0, 255, 0, 255});
    label->enableOutline({255, 0, 0, 255}, 3);
    engine::RenderQueue q = render(label);
    ASSERT_EQ(q.size(), 1u);
    engine::Texture* texture = label->getTextTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(q.commands()[0].texture, texture);
    EXPECT_EQ(texture->getPixelWidth(), int(label->getContentSize().width));
    const std::vector<std::uint8_t>& px = texture->getPixels();
    ASSERT_EQ(px.size(), size_t(texture->getPixelWidth() * texture->getPixelHeight() * 4));
    // Only pure, opaque colours are counted, which leaves out the blended pixels at the edges.
    // Finding both shows that the fill lies over the outline without hiding it.
    int green = 0, red = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        if (px[i + 3] == 255 && px[i + 1] == 255 && px[i] == 0) {
            ++green;
        }
        if (px[i + 3] == 255 && px[i] == 255 && px[i + 1] == 0) {
            ++red;
        }
    }
    EXPECT_GT(green, 20);
    EXPECT_GT(red, 20);
    // Corners stay transparent.
    EXPECT_EQ(px[3], 0);
    // A change draws a new texture on the next draw.
    label->setString("88");
    render(label);
    EXPECT_NE(label->getTextTexture(), texture);
}

TEST_F(TextTest, RasterisingCanBeSwitchedOffWithoutChangingSizes) {
    Label* label = Label::createWithTTF("Score : 120", kFont, 36);
    engine::Size size = label->getContentSize();
    // The switch is static and affects every label, so it goes back on before the first ASSERT,
    // which could leave the test early and keep it off for later ones.
    engine::TextRenderer::setRasterizationEnabled(false);
    engine::RenderQueue q = render(label);
    engine::TextRenderer::setRasterizationEnabled(true);
    ASSERT_EQ(q.size(), 1u);
    ASSERT_NE(label->getTextTexture(), nullptr);
    // The texture exists at its proper size but holds no pixels, so layout is the same either way.
    EXPECT_FALSE(label->getTextTexture()->hasPixels());
    EXPECT_EQ(label->getTextTexture()->getPixelWidth(), int(size.width));
    EXPECT_EQ(label->getContentSize(), size);
    render(label);
    EXPECT_TRUE(label->getTextTexture()->hasPixels()) << "drawn again once it is back on";
}

TEST_F(TextTest, AlignmentPlacesShorterLines) {
    engine::TextStyle style;
    style.fontPath = engine::FileSystem::instance().fullPathFor(kFont);
    style.fontSize = 30;
    // Returns the leftmost column with ink in the second line, or -1 if there is none. The wide
    // first line sets the image's width, and the lone "i" below it moves with the alignment.
    auto firstInk = [&](TextAlign align) {
        style.align = align;
        engine::RgbaImage image = engine::TextRenderer::instance().rasterize(style, "WWWWWW\ni");
        // Starting just below the middle keeps the ink of the first line out of the search.
        int lineTop = image.height / 2 + 2;
        for (int x = 0; x < image.width; ++x) {
            for (int y = lineTop; y < image.height; ++y) {
                // Pixels are four bytes each, row by row, and offset 3 is the alpha.
                if (image.pixels[size_t(y * image.width + x) * 4 + 3] > 128) {
                    return x;
                }
            }
        }
        return -1;
    };
    int left = firstInk(TextAlign::Left);
    int centre = firstInk(TextAlign::Center);
    int right = firstInk(TextAlign::Right);
    EXPECT_LT(left, centre);
    EXPECT_LT(centre, right);
}

TEST_F(TextTest, AbsurdSizesAreDrawnAtTheLargest) {
    Label* huge = Label::createWithTTF("W", kFont, 100000);
    Label* largest = Label::createWithTTF("W", kFont, 512);
    EXPECT_EQ(huge->getContentSize(), largest->getContentSize());
    EXPECT_LT(huge->getContentSize().height, 1000);
}

TEST_F(TextTest, MissingFontGivesAnEmptyLabel) {
    Label* label = Label::createWithTTF("hello", "Font/Missing.ttf", 24);
    // The label itself is still created, with no size and nothing to draw.
    EXPECT_EQ(label->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(render(label).size(), 0u);
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    // The valid sequences take one to four bytes; for example C3 A9 gives 3 × 64 + 41 = 233, or
    // E9. FF cannot occur in UTF-8 and the final C3 lacks its second byte, so each becomes FFFD,
    // while the z between them is kept.
    auto cps = engine::decodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFFz\xC3");
    EXPECT_EQ(cps, (std::vector<std::uint32_t>{'a', 0xE9, 0x20AC, 0x1F600, 0xFFFD, 'z', 0xFFFD}));
}

}  // namespace
