#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlistValue;

// One frame of a sprite sheet as the packer described it. Rectangles are in texture
// pixels with y down (as packers write them). For a rotated frame the packer turned the
// image 90 degrees clockwise to fit it: its rectangle in the texture is then `height` wide
// and `width` high, while `width` and `height` stay the frame's upright size.
struct SheetFrame {
    std::string name;
    float x = 0, y = 0;           // top-left corner in the texture
    float width = 0, height = 0;  // upright size of the trimmed image
    bool rotated = false;
    float offsetX = 0, offsetY = 0;           // centre of the trimmed image from the centre
                                              // of the original, y up
    float sourceWidth = 0, sourceHeight = 0;  // size before trimming
};

struct SpriteSheet {
    std::string textureFile;  // as the sheet names it (relative to the sheet's folder)
    int textureWidth = 0, textureHeight = 0;  // 0 when the sheet does not say
    std::vector<SheetFrame> frames;
};

// Reads the property-list sheet formats 0 to 3 that sprite packers export: format 0
// (numeric x, y, width, height, offsetX, offsetY, originalWidth, originalHeight), 1 and 2
// ("frame", "offset", "rotated", "sourceSize" strings) and 3 ("textureRect",
// "textureRotated", "spriteOffset", "spriteSourceSize", "aliases"). A frame that cannot be
// read is left out; nothing when the list has no "frames" dictionary.
std::optional<SpriteSheet> parseSpriteSheet(const PlistValue& plist, std::string* error = nullptr);

// "{x,y}" and "{{x,y},{w,h}}" as packers write points and rectangles; nothing when
// malformed.
std::optional<std::vector<float>> parseBraceNumbers(std::string_view text, size_t expected);

}  // namespace engine
