#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/FrameTable.h"

namespace art {

// Draws, trims, packs and writes one sheet: "<out>/image/plist/<sheet>.png" and the
// property list "<out>/image/plist/<sheet>.plist" beside it.
void writeSheet(const std::filesystem::path& outDir, const std::string& sheet,
                const std::vector<const FrameRecipe*>& frames);

// The same for a skeleton's atlas: "<out>/<path>.png" and "<out>/<path>.atlas".
void writeAtlas(const std::filesystem::path& outDir, const AtlasRecipe& atlas);

// Writes a standalone picture at its logical path (PNG, or JPEG for ".jpg").
void writeImage(const std::filesystem::path& outDir, const ImageRecipe& image);

}  // namespace art
