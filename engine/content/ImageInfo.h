#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Pixel size of an image file, read from its header only: the headless backend and the
// layout code need sizes, never pixels, so no image is decoded here. Backends that draw
// decode the file themselves from the texture's path.
struct ImageSize {
    int width = 0;
    int height = 0;
};

// PNG (the IHDR chunk) and JPEG (the first start-of-frame marker). Nothing for any other
// or a damaged header.
std::optional<ImageSize> readImageSize(const std::vector<std::uint8_t>& header);
std::optional<ImageSize> readImageSizeOfFile(const std::string& fullPath);

}  // namespace engine
