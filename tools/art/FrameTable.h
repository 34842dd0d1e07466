#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

// Draws one frame into a cleared canvas of the frame's size (origin top-left, y down).
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

// One entry of the art table: which sheet it goes into, the full frame name the game looks
// up, its untrimmed size in pixels and how to draw it.
struct FrameRecipe {
    std::string sheet;  // sheet base name, e.g. "figures" for "image/plist/figures.plist"
    std::string name;   // e.g. "image/plist/figures/fig4.png"
    int width = 0;
    int height = 0;
    DrawFn draw;
};

// A picture written as its own file (not packed into a sheet), by logical path.
struct ImageRecipe {
    std::string path;  // e.g. "image/background/gamebg.jpg"; ".jpg" is written as JPEG
    int width = 0;
    int height = 0;
    DrawFn draw;
};

// A skeleton's atlas (docs/skeleton-format.md): frames packed like a sheet but written on
// their own, the texture "<path>.png" beside the property list "<path>.atlas" (path e.g.
// "spine/fox"). Its frames belong to the skeleton and are in none of the 17 sheets.
struct AtlasRecipe {
    std::string path;
    std::vector<FrameRecipe> frames;  // their `sheet` is not used
};

class FrameTable {
public:
    void add(std::string sheet, std::string name, int w, int h, DrawFn draw);
    void addImage(std::string path, int w, int h, DrawFn draw);
    void addAtlas(AtlasRecipe atlas);

    const std::vector<FrameRecipe>& frames() const { return frames_; }
    const std::vector<ImageRecipe>& images() const { return images_; }
    const std::vector<AtlasRecipe>& atlases() const { return atlases_; }

    // The 17 sheets the game loads at start-up, in that order; every frame names one of them.
    static const std::vector<std::string>& sheetNames();

private:
    std::vector<FrameRecipe> frames_;
    std::vector<ImageRecipe> images_;
    std::vector<AtlasRecipe> atlases_;
};

// The whole art set. Each part of the game registers its frames in its own file.
FrameTable buildArtTable();

void addCandyFrames(FrameTable& table);
void addBoardFrames(FrameTable& table);
void addGroundFrames(FrameTable& table);
void addObstacleFrames(FrameTable& table);
void addEffectFrames(FrameTable& table);
void addUiFrames(FrameTable& table);
void addBoosterFrames(FrameTable& table);
void addMapFrames(FrameTable& table);
void addLevelMapFrames(FrameTable& table);
void addBackgroundImages(FrameTable& table);
void addFoxFrames(FrameTable& table);
void addStartFrames(FrameTable& table);

}  // namespace art
