/*
 * Builds textures that start out in the autorelease pool, and tells one process-wide hook when an
 * uploaded texture is destroyed.
 */
#include "engine/core/Texture.h"

namespace engine {

namespace {
TextureReleaseHook releaseHook = nullptr;
}

void setTextureReleaseHook(TextureReleaseHook hook) {
    releaseHook = hook;
}

Texture* Texture::create(std::string name, int pixelWidth, int pixelHeight,
                         std::vector<std::uint8_t> rgba) {
    auto* texture = new Texture(std::move(name), pixelWidth, pixelHeight, std::move(rgba));
    texture->autorelease();
    return texture;
}

Texture::Texture(std::string name, int w, int h, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(w), height_(h), pixels_(std::move(rgba)) {}

Texture::~Texture() {
    // The name, size and slot are still readable in the hook, as members are destroyed after this
    // body.
    if (releaseHook && slot_ != 0) {
        releaseHook(*this);
    }
}

}  // namespace engine
