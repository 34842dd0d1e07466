/*
 * Answers glyph queries for one face at one size from its own maps and goes to the shared face
 * only on a miss. Queries that depend on the size call select first, because another SizedFace may
 * have resized the face since. A failed select is not remembered, so the same query tries again
 * next time.
 */
#include "engine/content/SizedFace.h"

namespace engine {

namespace {

// Bitmaps of huge sizes take a quarter of a megabyte a glyph; past this many bytes a face
// forgets its bitmaps and draws them again as they are asked for.
constexpr std::size_t kBitmapBudget = std::size_t(8) << 20;

}  // namespace

SizedFace::SizedFace(FontFace& face, FaceSizeState& state, float size)
    : face_(face), state_(state), size_(size) {
    usable_ = select();
    if (usable_) {
        lineHeight_ = face_.lineHeight();
        ascender_ = face_.ascender();
        hasKerning_ = face_.hasKerning();
    }
}

bool SizedFace::select() {
    if (state_.size == size_) {
        return true;
    }
    if (!face_.setPixelSize(size_)) {
        // After a refusal the size on the face is unknown, so no SizedFace may take it for its
        // own.
        state_.size = -1.0f;
        return false;
    }
    state_.size = size_;
    return true;
}

// Needs no select, as a glyph's index does not depend on the pixel size.
unsigned SizedFace::glyphIndex(std::uint32_t codePoint) {
    auto [it, added] = glyphs_.try_emplace(codePoint, 0u);
    if (added) {
        it->second = face_.glyphIndex(codePoint);
    }
    return it->second;
}

long SizedFace::kerning(unsigned left, unsigned right) {
    // The left glyph fills the upper 32 bits, so the pairs (1, 2) and (2, 1) get different keys.
    const std::uint64_t pair = (std::uint64_t(left) << 32) | right;
    if (auto it = kerning_.find(pair); it != kerning_.end()) {
        return it->second;
    }
    if (!select()) {
        return 0;
    }
    return kerning_.emplace(pair, face_.kerning(left, right)).first->second;
}

std::optional<long> SizedFace::advance(unsigned glyph) {
    if (auto it = advances_.find(glyph); it != advances_.end()) {
        return it->second;
    }
    if (!select()) {
        return std::nullopt;
    }
    return advances_.emplace(glyph, face_.advance(glyph)).first->second;
}

const FontFace::Bitmap* SizedFace::render(unsigned glyph) {
    if (auto it = bitmaps_.find(glyph); it != bitmaps_.end()) {
        return it->second ? &*it->second : nullptr;
    }
    if (!select()) {
        return nullptr;
    }
    std::optional<FontFace::Bitmap> drawn = face_.render(glyph);
    const std::size_t bytes = drawn ? drawn->coverage.size() : 0;
    if (bitmapBytes_ + bytes > kBitmapBudget) {
        // Clearing before the new bitmap is stored keeps that one alive. It also ends the life of
        // every pointer handed out earlier.
        bitmaps_.clear();
        bitmapBytes_ = 0;
    }
    bitmapBytes_ += bytes;
    auto& kept = bitmaps_.emplace(glyph, std::move(drawn)).first->second;
    return kept ? &*kept : nullptr;
}

}  // namespace engine
