#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/content/FontFace.h"

namespace engine {

// One font face at one pixel size, remembering every answer the face gave. Asking a hinting
// rasteriser costs far more than a label: each glyph load runs the font's programs, and
// each change of size runs its set-up program again. Labels of changing numbers (a score)
// would ask for the same few glyphs at the same size every move, so each glyph's advance,
// each kerning pair and each bitmap is asked for once.
//
// Several sizes share one FontFace, which holds a single current size: `FaceSizeState`
// names the size last set on it, so the face is resized only when another size asks.
class SizedFace {
public:
    struct FaceSizeState {
        float size = -1.0f;
    };

    SizedFace(FontFace& face, FaceSizeState& state, float size);

    // False when the face refused the size; nothing else may be asked then.
    bool usable() const { return usable_; }
    long lineHeight() const { return lineHeight_; }
    long ascender() const { return ascender_; }
    bool hasKerning() const { return hasKerning_; }

    unsigned glyphIndex(std::uint32_t codePoint);
    long kerning(unsigned left, unsigned right);
    std::optional<long> advance(unsigned glyph);
    // The remembered bitmap stays valid until the next call of render.
    const FontFace::Bitmap* render(unsigned glyph);

private:
    bool select();

    FontFace& face_;
    FaceSizeState& state_;
    float size_;
    bool usable_ = false;
    long lineHeight_ = 0;
    long ascender_ = 0;
    bool hasKerning_ = false;
    std::unordered_map<std::uint32_t, unsigned> glyphs_;
    std::unordered_map<std::uint64_t, long> kerning_;
    std::unordered_map<unsigned, std::optional<long>> advances_;
    std::unordered_map<unsigned, std::optional<FontFace::Bitmap>> bitmaps_;
    std::size_t bitmapBytes_ = 0;
};

}  // namespace engine
