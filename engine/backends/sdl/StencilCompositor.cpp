/*
 * Clips drawn content by the alpha of a mask, with nesting. The calls come in the order
 * beginStencil, mask drawing, beginContent, content drawing, end. The two begin calls redirect the
 * renderer into a level's own textures; end multiplies the content by the mask and lays the result
 * on the level below, or on the window. depth_ counts the open levels, and their textures are kept
 * for reuse until the output size changes. The constructor decides once whether blend modes or a
 * pixel loop do the masking.
 */
#include "engine/backends/sdl/StencilCompositor.h"

namespace engine::sdl {

namespace {

// A draw with this mode adds nothing of its own and only scales what is there: result = source x 0
// + destination x factor, for colour and alpha alike.
SDL_BlendMode multiplyBy(SDL_BlendFactor factor) {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, factor, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, factor, SDL_BLENDOPERATION_ADD);
}

// One content pixel (ARGB8888, premultiplied colour) scaled by the mask's alpha.
std::uint32_t maskPixel(std::uint32_t content, std::uint32_t maskAlpha) {
    // Adding 127 rounds to the nearest value: 200 at mask alpha 128 is (25600 + 127) / 255 = 100.
    // Each result stays within 0..255, so the shifted channels cannot run into each other.
    auto scaled = [&](int shift) { return ((content >> shift & 0xFF) * maskAlpha + 127) / 255; };
    return scaled(24) << 24 | scaled(16) << 16 | scaled(8) << 8 | scaled(0);
}

}  // namespace

StencilCompositor::StencilCompositor(SDL_Renderer* renderer)
    : renderer_(renderer),
      keepInside_(multiplyBy(SDL_BLENDFACTOR_SRC_ALPHA)),
      keepOutside_(multiplyBy(SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA)),
      premultipliedOver_(SDL_ComposeCustomBlendMode(
          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)) {
    // A 1 x 1 texture tests whether the driver accepts custom blend modes. A refusal selects the
    // pixel loop for as long as this object lives.
    SDL_Texture* probe =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
    gpu_ = probe != nullptr && SDL_SetTextureBlendMode(probe, keepInside_) == 0 &&
           SDL_SetTextureBlendMode(probe, premultipliedOver_) == 0;
    if (probe != nullptr) {
        SDL_DestroyTexture(probe);
    }
}

StencilCompositor::~StencilCompositor() {
    releaseTextures();
}

void StencilCompositor::releaseTextures() {
    for (Level& level : levels_) {
        if (level.stencil != nullptr) {
            SDL_DestroyTexture(level.stencil);
        }
        if (level.content != nullptr) {
            SDL_DestroyTexture(level.content);
        }
    }
    // With the list empty, prepareLevel creates the textures afresh at the size then in force.
    levels_.clear();
    for (SDL_Texture** texture : {&cpuShadow_, &cpuLight_}) {
        if (*texture != nullptr) {
            SDL_DestroyTexture(*texture);
            *texture = nullptr;
        }
    }
}

SDL_Texture* StencilCompositor::makeTarget() const {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (texture != nullptr) {
        // Copied pixel for pixel onto a same-sized target: no filtering wanted.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return texture;
}

bool StencilCompositor::prepareLevel(std::size_t index) {
    if (index == 0) {
        // The window may have been resized since the last frame.
        int width = 0;
        int height = 0;
        // The window must be bound first, because SDL reports the size of the current target,
        // which could be a texture.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        // Checked only for level 0, when no outer level still holds content in these textures.
        if (width != width_ || height != height_) {
            releaseTextures();
            width_ = width;
            height_ = height;
        }
    }
    while (levels_.size() <= index) {
        levels_.push_back({makeTarget(), makeTarget(), false});
    }
    // A level whose textures could not be made stays in the list, so it keeps failing until
    // releaseTextures clears it.
    return levels_[index].stencil != nullptr && levels_[index].content != nullptr;
}

SDL_Texture* StencilCompositor::targetBelow() const {
    // At depth 1 the result goes to the window, which SDL calls null; at depth 2 it goes to the
    // content of levels_[0].
    return depth_ >= 2 ? levels_[depth_ - 2].content : nullptr;
}

void StencilCompositor::drawOnto(SDL_Texture* target) {
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Pixels left undrawn keep alpha 0: in the stencil they count as outside the mask, in the
    // content they add nothing.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
}

void StencilCompositor::beginStencil(bool inverted) {
    // Once a level fails, the ones nested in it are only counted and not opened, so each end still
    // matches its beginStencil.
    if (failedDepth_ > 0 || !prepareLevel(depth_)) {
        ++failedDepth_;
        return;
    }
    levels_[depth_].inverted = inverted;
    // From here on the open level is levels_[depth_ - 1].
    ++depth_;
    drawOnto(levels_[depth_ - 1].stencil);
}

void StencilCompositor::beginContent() {
    if (failedDepth_ > 0 || depth_ == 0) {
        return;
    }
    drawOnto(levels_[depth_ - 1].content);
}

void StencilCompositor::end() {
    // Failed levels are the innermost ones, so they are closed before any level that did open.
    if (failedDepth_ > 0) {
        --failedDepth_;
        return;
    }
    if (depth_ == 0) {
        return;
    }
    Level& level = levels_[depth_ - 1];
    if (gpu_) {
        maskOnGpu(level);
    } else {
        maskOnCpu(level);
    }
    --depth_;
}

void StencilCompositor::maskOnGpu(Level& level) {
    // Two passes: the stencil scales the content in place, then the content goes over the target
    // below. That target stays bound, so further drawing of the outer level lands in the right
    // place.
    SDL_SetRenderTarget(renderer_, level.content);
    SDL_SetTextureBlendMode(level.stencil, level.inverted ? keepOutside_ : keepInside_);
    SDL_RenderCopy(renderer_, level.stencil, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, targetBelow());
    // The colour already includes its alpha, so it is added in full; ordinary blending would
    // multiply by alpha a second time.
    SDL_SetTextureBlendMode(level.content, premultipliedOver_);
    SDL_RenderCopy(renderer_, level.content, nullptr, nullptr);
}

bool StencilCompositor::readTarget(SDL_Texture* target, std::vector<std::uint32_t>& pixels) {
    pixels.resize(static_cast<std::size_t>(width_) * height_);
    // The target stays bound after the read, so the caller has to bind its own afterwards.
    SDL_SetRenderTarget(renderer_, target);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                width_ * 4) == 0;
}

SDL_Texture* StencilCompositor::makeStreaming(SDL_BlendMode mode) const {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, width_, height_);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, mode);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return texture;
}

void StencilCompositor::maskOnCpu(Level& level) {
    // Made on first use and dropped by releaseTextures, so both follow the output size.
    if (cpuShadow_ == nullptr) {
        cpuShadow_ = makeStreaming(SDL_BLENDMODE_BLEND);
        cpuLight_ = makeStreaming(SDL_BLENDMODE_ADD);
    }
    const bool read =
        readTarget(level.stencil, maskPixels_) && readTarget(level.content, contentPixels_);
    // Reading has moved the render target, so it is set back before the early return as well.
    SDL_SetRenderTarget(renderer_, targetBelow());
    if (!read || cpuShadow_ == nullptr || cpuLight_ == nullptr) {
        return;  // nothing shown is safer than unclipped content
    }
    // Premultiplied "over" from the two blend modes the software renderer has: the shadow
    // (black with the content's alpha, blended) darkens what lies below by 1 - alpha, the
    // light (the content's premultiplied colour, opaque, added) adds the colour. Additive
    // light with no alpha of its own survives this, as it does on the GPU.
    shadowPixels_.resize(contentPixels_.size());
    // An inverted mask uses 255 - alpha, so mask alpha 255 hides a pixel and 0 keeps it. As an
    // example, masked content with alpha 128 and colour 100 over a value of 200: the shadow leaves
    // about 100, and the light raises that to about 200.
    for (std::size_t i = 0; i < contentPixels_.size(); ++i) {
        const std::uint32_t alpha = maskPixels_[i] >> 24;
        const std::uint32_t masked =
            maskPixel(contentPixels_[i], level.inverted ? 255 - alpha : alpha);
        shadowPixels_[i] = masked & 0xFF000000u;
        contentPixels_[i] = masked | 0xFF000000u;
    }
    SDL_UpdateTexture(cpuShadow_, nullptr, shadowPixels_.data(), width_ * 4);
    SDL_UpdateTexture(cpuLight_, nullptr, contentPixels_.data(), width_ * 4);
    // The shadow must go first; the other way round it would darken the light just added.
    SDL_RenderCopy(renderer_, cpuShadow_, nullptr, nullptr);
    SDL_RenderCopy(renderer_, cpuLight_, nullptr, nullptr);
}

void StencilCompositor::reset() {
    // Levels still open are dropped without being composited; their textures stay for reuse.
    depth_ = 0;
    failedDepth_ = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
}

}  // namespace engine::sdl
