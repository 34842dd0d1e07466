#pragma once

#include <string>
#include <vector>

namespace art {

// Where one frame ended up in its sheet, in the terms of the property-list sheet format.
struct PackedFrame {
    std::string name;
    int x = 0, y = 0;           // top-left of the stored pixels in the texture
    int width = 0, height = 0;  // trimmed size, unrotated
    bool rotated = false;       // stored turned 90 degrees clockwise (occupies height x width)
    int trimX = 0, trimY = 0;   // top-left of the trimmed box in the original picture
    int sourceWidth = 0, sourceHeight = 0;  // untrimmed size
    int offsetX = 0, offsetY = 0;           // trimmed centre minus original centre, y up
};

// The XML property list of a sheet: a "frames" dictionary (sorted by name) and a "metadata"
// dictionary with format 2, the texture file name and its size.
std::string sheetPlist(const std::vector<PackedFrame>& frames, const std::string& textureFile,
                       int textureWidth, int textureHeight);

}  // namespace art
