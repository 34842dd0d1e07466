/*
 * Turns decoded cells into words, in two ways: a list of the features a whole level uses, and a
 * text for one cell. levelMechanics visits each board's cells, lets cellMechanics add feature
 * names without repeats, sorts these by their place in kOrder, and then appends the names of the
 * piece families it met. cellFeatures works on its own and gives more detail, such as portal
 * numbers. Both only read the level and keep no state between calls.
 */
#include "app/levels/LevelMechanics.h"

#include <algorithm>
#include <set>

#include "game/board/CandyAndTargetID.h"
#include "game/board/Cell.h"
#include "game/board/Level.h"

namespace {

// Every feature name in the order the summary lists them.
constexpr const char* kOrder[] = {"sources",  "passable holes", "blocking holes", "drop exits",
                                  "portals",  "conveyors",      "ways",           "marks",
                                  "tutorial", "chains",         "packages",       "holders",
                                  "snakes",   "jelly",          "frost",          "gardens",
                                  "seeds",    "empty cells",    "paw sources",    "several boards"};

// Runs for each cell, so the search for the name keeps the list free of repeats. The condition is
// tested first, which spares the search for features the cell lacks.
void addIf(std::vector<std::string>& out, bool condition, const char* name) {
    if (condition && std::find(out.begin(), out.end(), name) == out.end()) {
        out.emplace_back(name);
    }
}

// The position in kOrder is the sort key: "sources" is 0 and "several boards" is 19. An unlisted
// name would get 20 and sort last, so a new name given to addIf needs an entry in kOrder too.
std::size_t rank(const std::string& name) {
    const auto it = std::find(std::begin(kOrder), std::end(kOrder), name);
    return static_cast<std::size_t>(it - std::begin(kOrder));
}

void cellMechanics(const Cell& cell, std::vector<std::string>& out) {
    addIf(out, cell.isSource, "sources");
    addIf(out, cell.isHole && cell.holePassable, "passable holes");
    addIf(out, cell.isHole && !cell.holePassable, "blocking holes");
    addIf(out, cell.isDropExit, "drop exits");
    addIf(out, cell.portalEntry > 0 || cell.portalExit > 0, "portals");
    addIf(out, cell.conveyorType > 0, "conveyors");
    addIf(out, cell.wayType > 0, "ways");
    addIf(out, cell.markType > 0, "marks");
    addIf(out, cell.isTutorialCell, "tutorial");
    addIf(out, cell.hasWire, "chains");
    addIf(out, cell.inPackage, "packages");
    addIf(out, cell.inHolder, "holders");
    addIf(out, cell.hasSnake, "snakes");
    addIf(out, cell.jelly > 0, "jelly");
    addIf(out, cell.isFrozen, "frost");
    addIf(out, cell.garden > 0, "gardens");
    addIf(out, cell.hasSeed, "seeds");
    // Holes are left out here, so that a hole whose piece code is the empty piece does not count
    // as an empty cell.
    addIf(out, !cell.isHole && cell.pieceCode == Cell::kEmptyPiece, "empty cells");
}

}  // namespace

std::vector<std::string> levelMechanics(const Level& level) {
    std::vector<std::string> out;
    std::set<std::string> families;
    for (int b = 0; b < level.boardCount; ++b) {
        for (int row = 0; row < level.height[b]; ++row) {
            for (int col = 0; col < level.width[b]; ++col) {
                const Cell* cell = level.cell(row, col, b);
                if (!cell) {
                    continue;
                }
                // Comes before the hole test because holes have features of their own to report;
                // only their piece is ignored.
                cellMechanics(*cell, out);
                if (cell->isHole) {
                    continue;  // a hole holds no piece, whatever its piece code says
                }
                const CandyAndTargetID family = candyFamily(cell->pieceCode);
                // Plain colours and cells without a family are not worth listing as a feature. The
                // set drops repeats among the rest.
                if (family != CandyAndTargetID::None && family != CandyAndTargetID::Color) {
                    families.insert(std::string(candyFamilyName(cell->pieceCode)));
                }
            }
        }
    }
    addIf(out, level.candySource == idValue(CandyAndTargetID::Paw), "paw sources");
    addIf(out, level.boardCount > 1, "several boards");
    // The families are appended after the sort because they have no place in kOrder. They come out
    // of the set in alphabetical order, so the whole list does not depend on where the pieces lie
    // on the board.
    std::sort(out.begin(), out.end(),
              [](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    out.insert(out.end(), families.begin(), families.end());
    return out;
}

// A position without a cell gives the same empty text as a cell without features, so a caller that
// needs to tell them apart must ask the level itself.
std::string cellFeatures(const Level& level, int row, int col, int board) {
    const Cell* cell = level.cell(row, col, board);
    if (!cell) {
        return "";
    }
    std::vector<std::string> parts;
    // The text is built before the condition is looked at, so each call below must be able to form
    // its text for any cell, also one without the feature.
    auto add = [&parts](bool condition, std::string text) {
        if (condition) {
            parts.push_back(std::move(text));
        }
    };
    add(cell->portalEntry > 0, "portal entry " + std::to_string(cell->portalEntry));
    add(cell->portalExit > 0, "portal exit " + std::to_string(cell->portalExit));
    add(cell->conveyorType > 0, "conveyor " + std::to_string(cell->conveyorType));
    add(cell->wayType > 0, "way " + std::to_string(cell->wayType));
    // Some stored values are small numbers that are shown with an offset: markType 1 prints as
    // "mark 119". Jelly and garden do the same below, where 1 prints as "jelly 139" and "garden
    // 134".
    add(cell->markType > 0, "mark " + std::to_string(118 + cell->markType));
    add(cell->isTutorialCell, "tutorial " + std::to_string(cell->tutorialIndex));
    add(cell->hasWire, "chains");
    add(cell->inPackage, "package");
    add(cell->inHolder, "holder");
    add(cell->hasSnake, "snake");
    add(cell->jelly > 0, "jelly " + std::to_string(138 + cell->jelly));
    add(cell->isFrozen, "frost");
    add(cell->garden > 0, "garden " + std::to_string(133 + cell->garden));
    add(cell->hasSeed, "seed");
    constexpr const char* kFacing[] = {"right", "down", "left", "up"};
    const bool cannon = candyFamily(cell->pieceCode) == CandyAndTargetID::Cannon;
    // The index is worked out even for a cell that is no cannon. Falling back to 0 and masking
    // with 3 keep it inside the four names, while the condition decides whether the text is used;
    // orientation 2 gives "cannon facing left".
    add(cannon && cell->cannonOrientation >= 0 && cell->cannonOrientation <= 3,
        std::string("cannon facing ") + kFacing[cannon ? cell->cannonOrientation & 3 : 0]);
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) {
            text += ", ";
        }
        text += part;
    }
    return text;
}
