/*
 * Keeps one texture per full file path, made on first request with the size from the image header.
 * The cache owns a reference and hands out plain pointers, so whoever keeps a texture beyond
 * removeUnusedTextures needs a reference of its own.
 */
#include "engine/content/TextureCache.h"

#include "engine/content/ImageInfo.h"
#include "engine/core/FileSystem.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::getTexture(std::string_view logicalPath) {
    const std::string* full = FileSystem::instance().resolve(logicalPath);
    return full ? getTextureForFullPath(*full) : nullptr;
}

Texture* TextureCache::getTextureForFullPath(const std::string& fullPath, int knownWidth,
                                             int knownHeight) {
    if (auto it = textures_.find(fullPath); it != textures_.end()) {
        return it->second.get();
    }
    std::optional<ImageSize> size = readImageSizeOfFile(fullPath);
    if (!size) {
        // Failures are not stored, so the next request tries the file again.
        if (knownWidth <= 0 || knownHeight <= 0) {
            return nullptr;
        }
        size = ImageSize{knownWidth, knownHeight};
    }
    RefPtr<Texture> texture = Texture::create(fullPath, size->width, size->height);
    // Taken before the move below hands the reference to the map.
    Texture* raw = texture.get();
    textures_.emplace(fullPath, std::move(texture));
    return raw;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {  // ours alone
            // erase answers the next entry, so the loop must not step again.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace engine
