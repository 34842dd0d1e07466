#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlign { Left, Center, Right };

// What decides the look of a piece of text. `fontPath` is a full file path (resolve
// logical paths through FileSystem first); sizes are in design units, which the text
// texture uses as pixels.
struct TextStyle {
    std::string fontPath;
    float fontSize = 24.0f;
    int outlineWidth = 0;  // 0 = no outline
    TextAlign align = TextAlign::Left;
    std::uint8_t fill[4] = {255, 255, 255, 255};  // r, g, b, a
    std::uint8_t outline[4] = {0, 0, 0, 0};       // r, g, b, a
};

// The measured box of a text: the widest line plus the outline on both sides, and the
// line height times the number of lines plus the outline. Lines are separated by '\n'.
struct TextMetrics {
    float width = 0;
    float height = 0;
    float lineHeight = 0;
    float ascender = 0;
    std::vector<float> lineWidths;
    bool fontFound = false;
};

// Straight (not premultiplied) RGBA pixels, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Measures and rasterises text through a FontFace (FreeType, or stb_truetype in the browser), so
// that every backend sees the same sizes and the same pixels. Faces are opened once per file and
// kept, each size with the glyph answers it gave (SizedFace); measurements are cached by style and
// text, since layouts measure the same labels over and over.
class TextRenderer {
public:
    static TextRenderer& instance();

    TextMetrics measure(const TextStyle& style, std::string_view utf8);
    // The text drawn into an image of the measured size: the outline first (the glyph
    // coverage grown by the outline width), the fill on top, each line placed by the
    // alignment inside the widest line.
    RgbaImage rasterize(const TextStyle& style, std::string_view utf8);

    // Runs that never show pixels (headless tools, long autoplays) may switch rasterising
    // off: labels then draw textures of the right size without pixels. On by default.
    static void setRasterizationEnabled(bool on);
    static bool isRasterizationEnabled();

    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

private:
    TextRenderer();
    struct Impl;
    Impl* impl_;
};

// Code points of a UTF-8 string; a malformed byte reads as U+FFFD.
std::vector<std::uint32_t> decodeUtf8(std::string_view utf8);

}  // namespace engine
