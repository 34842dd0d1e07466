#pragma once

#include <map>
#include <optional>
#include <string>

namespace arttest {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// One frame entry as written in a sheet's property list.
struct SheetFrame {
    Rect frame;
    int offsetX = 0, offsetY = 0;
    bool rotated = false;
    Rect sourceColorRect;
    int sourceWidth = 0, sourceHeight = 0;
};

struct SheetFile {
    std::map<std::string, SheetFrame> frames;
    int format = 0;
    std::string textureFileName;
    int width = 0, height = 0;
};

// Reads the property list the generator writes (one key or value per line). Answers nothing
// with a message when an expected entry is missing or malformed.
std::optional<SheetFile> readSheetFile(const std::string& path, std::string& error);

// Width and height from a PNG file's header, or nothing when it is no PNG.
std::optional<std::pair<int, int>> pngSize(const std::string& path);

}  // namespace arttest
