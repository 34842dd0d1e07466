#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/StringMap.h"
#include "engine/core/Texture.h"

namespace engine {

// Textures of image files, one per file. A texture is named by the full path of its file
// (found through FileSystem from the logical path), which is what a drawing backend loads;
// its pixel size comes from the image header, the pixels are never decoded here.
class TextureCache {
public:
    static TextureCache& instance();

    // The texture of the image at this logical path, or null when no search path holds a
    // readable PNG or JPEG there.
    Texture* getTexture(std::string_view logicalPath);
    // The texture of a file named by its full path (sheets resolve their image beside the
    // list), or null. `knownWidth`/`knownHeight` are used when the header cannot be read.
    Texture* getTextureForFullPath(const std::string& fullPath, int knownWidth = 0,
                                   int knownHeight = 0);

    // Drops the textures nothing but the cache holds (no sprite, frame or label uses them).
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

private:
    TextureCache() = default;
    StringMap<RefPtr<Texture>> textures_;  // by full path
};

}  // namespace engine
