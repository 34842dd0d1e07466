#pragma once

#include <string>
#include <vector>

// One picture of many: the screenshots side by side, scaled down, each with its name below.
namespace vellomar::gallery {

struct SheetEntry {
    std::string path;  // a PNG
    std::string caption;
};

// Writes the contact sheet of `entries` to `path` with `columns` thumbnails of `thumbWidth`
// pixels per row (their height keeps each picture's shape). An error text, or empty.
std::string writeContactSheet(const std::vector<SheetEntry>& entries, const std::string& path,
                              int columns, int thumbWidth, const std::string& fontPath);

}  // namespace vellomar::gallery
