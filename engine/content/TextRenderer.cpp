/*
 * Turns styled UTF-8 text into a measured box and then into pixels. Measuring and drawing both ask
 * Impl for a sized face, split the text into lines of code points and walk the glyphs with a pen
 * that counts 1/64 pixels. rasterize starts from measure, whose box sets the image size and whose
 * line widths set the alignment. All lines are gathered in one coverage mask, which is grown for
 * the outline and then blended under the fill. Font faces and measurements are kept between calls
 * without a lock, so calls must not overlap between threads.
 */
#include "engine/content/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "engine/content/FontFace.h"
#include "engine/content/SizedFace.h"

namespace engine {

// Collects the payload bits of the lead byte, then six more from each continuation byte: E2 82 AC
// gives 0x02, 0x82 and at last 0x20AC.
std::vector<std::uint32_t> decodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        std::uint32_t cp = c;
        if (c >= 0x80) {
            if ((c >> 5) == 0x6) {
                extra = 1, cp = c & 0x1F;
            } else if ((c >> 4) == 0xE) {
                extra = 2, cp = c & 0x0F;
            } else if ((c >> 3) == 0x1E) {
                extra = 3, cp = c & 0x07;
            } else {
                // A count this large makes the length check below fail, so the byte ends up as
                // U+FFFD.
                extra = s.size();  // not a lead byte
            }
        }
        // The last byte of the sequence must lie inside the string; a sequence cut off at the end
        // fails here before anything past it is read.
        bool ok = i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a good character right after a broken sequence
            // survives: E2 82 41 reads as two U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {

using MeasureKey = std::tuple<std::string, float, int, std::string>;

constexpr float kMaxFontSize = 512.0f;
// An outline width from a layout file may be absurd too; it grows the bitmap on every side: 30,000
// would ask for gigabytes and 2,147,483,647 overflow the size; wider outlines are drawn at this
// width.
constexpr int kMaxOutlineWidth = 64;

// Measuring and drawing must both take the width from here, or the box would not match the outline
// drawn in it. A negative width counts as 0, and 100 as 64.
int outlinePad(const TextStyle& style) {
    return std::clamp(style.outlineWidth, 0, kMaxOutlineWidth);
}

}  // namespace

struct TextRenderer::Impl {
    // The order of the members matters: each SizedFace is made from the face and the size state,
    // and members are destroyed in reverse order, so the sizes go first.
    struct OpenFace {
        std::unique_ptr<FontFace> face;  // null when the file is no font
        SizedFace::FaceSizeState size;
        std::map<float, std::unique_ptr<SizedFace>> sizes;
    };
    std::map<std::string, OpenFace> faces;
    std::map<MeasureKey, TextMetrics> measured;

    // Answers null for an unusable style, font or size. Failures stay in the maps like successes,
    // so a bad file is not opened again for each label. Entries are not erased while the renderer
    // lives and map nodes do not move, so the returned pointer stays good.
    SizedFace* face(const TextStyle& style) {
        // Not a number is no size either (and no key an ordered map could hold).
        if (style.fontPath.empty() || !(style.fontSize > 0)) {
            return nullptr;
        }
        auto it = faces.find(style.fontPath);
        if (it == faces.end()) {
            it = faces.emplace(style.fontPath, OpenFace{FontFace::open(style.fontPath), {}, {}})
                     .first;
        }
        OpenFace& open = it->second;
        if (!open.face) {
            return nullptr;
        }
        // A size from a layout file may be absurd; past kMaxFontSize a label would ask for a
        // texture of gigabytes, so larger sizes are drawn at the largest.
        const float size = std::min(style.fontSize, kMaxFontSize);
        // The limited size is the key, so 600 and 900 share the entry of 512.
        auto sized = open.sizes.find(size);
        if (sized == open.sizes.end()) {
            auto made = std::make_unique<SizedFace>(*open.face, open.size, size);
            sized = open.sizes.emplace(size, std::move(made)).first;
        }
        return sized->second->usable() ? sized->second.get() : nullptr;
    }
};

namespace {
// rasterize does not look at this switch; callers have to ask for it before they draw.
bool rasterizing = true;
}  // namespace

void TextRenderer::setRasterizationEnabled(bool on) {
    rasterizing = on;
}

bool TextRenderer::isRasterizationEnabled() {
    return rasterizing;
}

TextRenderer& TextRenderer::instance() {
    static TextRenderer renderer;
    return renderer;
}

TextRenderer::TextRenderer() : impl_(new Impl) {}

// Impl is a complete type only in this source file, so the delete has to stand here.
TextRenderer::~TextRenderer() {
    delete impl_;
}

namespace {

// There is at least one line, even for empty text, and a trailing '\n' adds an empty one. '\r' is
// dropped, so "\r\n" breaks a line once.
std::vector<std::vector<std::uint32_t>> splitLines(std::string_view utf8) {
    std::vector<std::vector<std::uint32_t>> lines(1);
    for (std::uint32_t cp : decodeUtf8(utf8)) {
        if (cp == '\n') {
            lines.emplace_back();
        } else if (cp != '\r') {
            lines.back().push_back(cp);
        }
    }
    return lines;
}

// Sums in whole 1/64 pixels and divides once at the end: advances of 640 and 600 with a kerning of
// -32 make 1208, or 18.875 pixels.
float lineAdvance(SizedFace& face, const std::vector<std::uint32_t>& line) {
    long pen = 0;
    unsigned previous = 0;
    const bool kerning = face.hasKerning();
    for (std::uint32_t cp : line) {
        const unsigned glyph = face.glyphIndex(cp);
        // Index 0 in `previous` also stands for the start of the line, where there is no pair to
        // kern.
        if (kerning && previous && glyph) {
            pen += face.kerning(previous, glyph);
        }
        pen += face.advance(glyph).value_or(0);
        previous = glyph;
    }
    return float(pen) / 64.0f;
}

// Coverage of the fill, one byte per pixel.
void drawLine(SizedFace& face, const std::vector<std::uint32_t>& line, float penX, float baseline,
              int width, int height, std::vector<std::uint8_t>& coverage) {
    long pen = std::lround(penX * 64);
    unsigned previous = 0;
    const bool kerning = face.hasKerning();
    for (std::uint32_t cp : line) {
        const unsigned glyph = face.glyphIndex(cp);
        if (kerning && previous && glyph) {
            pen += face.kerning(previous, glyph);
        }
        previous = glyph;
        const FontFace::Bitmap* bm = face.render(glyph);
        if (!bm) {
            continue;
        }
        // Glyphs land on whole pixels, but the pen keeps its fraction: at 1000 the glyph starts
        // from pixel 15 and the remaining 40/64 count towards the next one.
        int left = int(pen >> 6) + bm->left;
        // `top` counts upwards from the baseline while rows count downwards, hence the
        // subtraction.
        int top = int(std::lround(baseline)) - bm->top;
        for (int row = 0; row < bm->rows; ++row) {
            int y = top + row;
            if (y < 0 || y >= height) {
                continue;
            }
            for (int col = 0; col < bm->width; ++col) {
                int x = left + col;
                if (x < 0 || x >= width) {
                    continue;
                }
                std::uint8_t v = bm->coverage[size_t(row) * size_t(bm->width) + size_t(col)];
                std::uint8_t& dst = coverage[size_t(y) * size_t(width) + size_t(x)];
                // Where neighbouring glyphs overlap the stronger coverage wins; adding could
                // overflow the byte, and overwriting would cut into the earlier glyph.
                dst = std::max(dst, v);
            }
        }
        pen += bm->advance;
    }
}

// The coverage grown by `radius` pixels in every direction (a disc), for the outline.
std::vector<std::uint8_t> dilate(const std::vector<std::uint8_t>& src, int w, int h, int radius) {
    // Written to a second buffer, since growing in place would read pixels already grown and
    // spread them further.
    std::vector<std::uint8_t> out(src.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t best = 0;
            // Full coverage cannot be beaten, so the search stops after the row that found it.
            for (int dy = -radius; dy <= radius && best < 255; ++dy) {
                int yy = y + dy;
                if (yy < 0 || yy >= h) {
                    continue;
                }
                for (int dx = -radius; dx <= radius; ++dx) {
                    int xx = x + dx;
                    // With a radius of 2 the offset (2,0) is inside the disc (4 <= 4) and (2,1) is
                    // outside (5 > 4).
                    if (xx < 0 || xx >= w || dx * dx + dy * dy > radius * radius) {
                        continue;
                    }
                    best = std::max(best, src[size_t(yy) * size_t(w) + size_t(xx)]);
                }
            }
            out[size_t(y) * size_t(w) + size_t(x)] = best;
        }
    }
    return out;
}

// Straight-alpha "over" of a colour with coverage onto a pixel.
void blendOver(std::uint8_t* px, const std::uint8_t colour[4], std::uint8_t coverage) {
    float sa = float(colour[3]) / 255.0f * float(coverage) / 255.0f;
    // Besides saving work, this keeps the division by `oa` below away from zero.
    if (sa <= 0) {
        return;
    }
    float da = float(px[3]) / 255.0f;
    float oa = sa + da * (1 - sa);
    for (int c = 0; c < 3; ++c) {
        // The weighted sum is divided by the resulting alpha because the pixels are not
        // premultiplied. White at coverage 128 over opaque black gives 255 * 0.502 = 128.
        float value = (float(colour[c]) * sa + float(px[c]) * da * (1 - sa)) / oa;
        px[c] = std::uint8_t(std::clamp(std::lround(value), 0L, 255L));
    }
    px[3] = std::uint8_t(std::clamp(std::lround(oa * 255.0f), 0L, 255L));
}

}  // namespace

TextMetrics TextRenderer::measure(const TextStyle& style, std::string_view utf8) {
    // Alignment and colours are left out of the key because they do not change the box.
    MeasureKey key{style.fontPath, style.fontSize, style.outlineWidth, std::string(utf8)};
    if (auto it = impl_->measured.find(key); it != impl_->measured.end()) {
        return it->second;
    }
    TextMetrics m;
    SizedFace* face = impl_->face(style);
    if (face) {
        m.fontFound = true;
        m.lineHeight = float(face->lineHeight()) / 64.0f;
        m.ascender = float(face->ascender()) / 64.0f;
        auto lines = splitLines(utf8);
        float widest = 0;
        for (const auto& line : lines) {
            m.lineWidths.push_back(lineAdvance(*face, line));
            widest = std::max(widest, m.lineWidths.back());
        }
        float pad = 2.0f * float(outlinePad(style));
        // Rounded up so that a fraction of a pixel still fits: 18.875 with an outline of 2 gives
        // 19 + 4 = 23.
        m.width = std::ceil(widest) + pad;
        m.height = std::ceil(m.lineHeight * float(lines.size())) + pad;
    }
    if (impl_->measured.size() > 4096) {  // labels of changing numbers must not grow it forever
        impl_->measured.clear();
    }
    impl_->measured.emplace(std::move(key), m);
    return m;
}

RgbaImage TextRenderer::rasterize(const TextStyle& style, std::string_view utf8) {
    TextMetrics m = measure(style, utf8);
    RgbaImage image;
    SizedFace* face = impl_->face(style);
    // Empty text without an outline has no width and ends here with an image of 0 by 0.
    if (!face || m.width < 1 || m.height < 1) {
        return image;
    }
    image.width = int(m.width);
    image.height = int(m.height);
    size_t count = size_t(image.width) * size_t(image.height);
    std::vector<std::uint8_t> coverage(count, 0);
    int pad = outlinePad(style);
    auto lines = splitLines(utf8);
    float widest = m.width - 2.0f * float(pad);
    // The line widths came from the same split of the same text, so the indices match.
    for (size_t i = 0; i < lines.size(); ++i) {
        float slack = widest - m.lineWidths[i];
        float shift = style.align == TextAlign::Center  ? slack / 2
                      : style.align == TextAlign::Right ? slack
                                                        : 0.0f;
        // With a pad of 2, an ascender of 20 and a line height of 25, the second baseline is at
        // 47.
        float baseline = float(pad) + m.ascender + m.lineHeight * float(i);
        drawLine(*face, lines[i], float(pad) + shift, baseline, image.width, image.height,
                 coverage);
    }
    image.pixels.assign(count * 4, 0);
    // An outline with zero alpha is not drawn, though the box still keeps its margin.
    if (pad > 0 && style.outline[3] > 0) {
        // The grown mask also covers the glyphs themselves, so the soft edges of the fill blend
        // into the outline colour.
        std::vector<std::uint8_t> grown = dilate(coverage, image.width, image.height, pad);
        for (size_t i = 0; i < count; ++i) {
            blendOver(&image.pixels[i * 4], style.outline, grown[i]);
        }
    }
    for (size_t i = 0; i < count; ++i) {
        blendOver(&image.pixels[i * 4], style.fill, coverage[i]);
    }
    return image;
}

}  // namespace engine
