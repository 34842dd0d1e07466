/*
 * Gathers the recipes for the art in three lists: sheet frames, standalone images and whole
 * atlases. buildArtTable passes one table through the add functions of each theme, which append to
 * it, so entries keep the order of those calls. Only sizes, names and drawing functions are
 * stored; the pictures are drawn when a user of the table calls them.
 */
#include "tools/art/FrameTable.h"

#include <stdexcept>

namespace art {

void FrameTable::add(std::string sheet, std::string name, int w, int h, DrawFn draw) {
    if (w <= 0 || h <= 0) {
        throw std::invalid_argument("frame " + name + " has an empty size");
    }
    frames_.push_back({std::move(sheet), std::move(name), w, h, std::move(draw)});
}

void FrameTable::addImage(std::string path, int w, int h, DrawFn draw) {
    images_.push_back({std::move(path), w, h, std::move(draw)});
}

// All frames are checked before the atlas is stored, so a rejected one leaves the table unchanged.
void FrameTable::addAtlas(AtlasRecipe atlas) {
    for (const FrameRecipe& f : atlas.frames) {
        if (f.width <= 0 || f.height <= 0) {
            throw std::invalid_argument("frame " + f.name + " has an empty size");
        }
    }
    atlases_.push_back(std::move(atlas));
}

const std::vector<std::string>& FrameTable::sheetNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = {
        "bonus",        "bonus_fog",      "chains",    "count_stone", "effect",  "effect_flower",
        "effect_milk",  "effect_mystery", "fig_atlas", "figures",     "game_ui", "gem_box_effect",
        "genies_atlas", "goodbomb",       "swirl",     "textures",    "mapnav"};
    return names;
}

FrameTable buildArtTable() {
    FrameTable table;
    addCandyFrames(table);
    addBoardFrames(table);
    addGroundFrames(table);
    addObstacleFrames(table);
    addEffectFrames(table);
    addUiFrames(table);
    addBoosterFrames(table);
    addMapFrames(table);
    addLevelMapFrames(table);
    addBackgroundImages(table);
    addStartFrames(table);
    addFoxFrames(table);
    return table;
}

}  // namespace art
