/*
 * Examines levels cell by cell for layouts that load but play badly, and writes what it finds into
 * the caller's problem list without changing the level. Most checks look at a board through a
 * small view that hides cells outside its used height and width. Falling pieces are traced
 * backwards, from a cell to the one that feeds it, and the same walk serves both the circle report
 * and the single-cell query. Repeated keys are looked for in the raw JSON instead, since a decoded
 * level no longer shows them.
 */
#include "game/board/LevelDesign.h"

#include <array>
#include <string>
#include <vector>

#include "game/board/CandyAndTargetID.h"
#include "game/board/Cell.h"
#include "game/board/LevelKind.h"

namespace leveldesign {

namespace {

// Sizes the `reported` table and bounds the feeding walk, so it must not be smaller than
// Level::kGrid.
constexpr int kGrid = 9;

std::string at(int row, int col) {
    return "[" + std::to_string(row) + "][" + std::to_string(col) + "]";
}

// Names a cell by its path in the level object, for example board[0].cells[3][4].
std::string cellKey(int board, int row, int col) {
    return "board[" + std::to_string(board) + "].cells" + at(row, col);
}

// Holds a reference, so it must not outlive the level. `board` indexes height and width unchecked
// and has to be below Level::kMaxBoards.
struct Area {
    const Level& level;
    int board;
    bool inside(int row, int col) const {
        return row >= 0 && col >= 0 && row < level.height[board] && col < level.width[board];
    }
    // Cells beyond the used area exist in the level but come back as null here, so callers can
    // step off any edge without checking first.
    const Cell* cell(int row, int col) const {
        return inside(row, col) ? level.cell(row, col, board) : nullptr;
    }
};

// A cell's number may sit in either field, and taking the larger lets an entry and an exit with
// the same number match.
int portalNumber(const Cell& cell) {
    return std::max(cell.portalEntry, cell.portalExit);
}

// The board's pairing rule: the first other cell of the used area, row by row, that is no
// hole and carries the same portal number.
const Cell* portalPartner(const Area& area, const Cell& cell) {
    // Callers make sure this is at least 1; with 0, ordinary cells would match each other. When
    // three cells share a number, the first pairs with the second, and the other two both pair
    // with the first.
    const int number = portalNumber(cell);
    for (int r = 0; r < area.level.height[area.board]; ++r) {
        for (int c = 0; c < area.level.width[area.board]; ++c) {
            const Cell* other = area.cell(r, c);
            if (other && other != &cell && !other->isHole && portalNumber(*other) == number) {
                return other;
            }
        }
    }
    return nullptr;
}

// Where an empty cell takes its next piece from: through a portal exit to its entry,
// otherwise from the cell above. Null where gravity stops (a source, a wall, the top).
const Cell* feedingCell(const Area& area, const Cell& cell) {
    // A source needs no feeder and an impassable hole lets nothing through, so the walk ends at
    // either.
    if (cell.isSource || (cell.isHole && !cell.holePassable)) {
        return nullptr;
    }
    // An exit without a partner is not a dead end: it falls through to the cell above, like a cell
    // with no portal.
    if (!cell.isHole && cell.portalExit >= 1) {
        if (const Cell* entry = portalPartner(area, cell)) {
            return entry;
        }
    }
    const Cell* above = area.cell(cell.row - 1, cell.col);
    return above && !(above->isHole && !above->holePassable) ? above : nullptr;
}

// The cells that feed `start`, in order, up to the first that repeats (or the end).
std::vector<const Cell*> feedingWalk(const Area& area, const Cell* start, const Cell*& repeated) {
    std::vector<const Cell*> walk;
    const Cell* cell = start;
    // The walk holds no cell twice, so after at most 81 steps it must hit a repeat or a null; the
    // size limit is a backstop.
    while (cell && walk.size() <= kGrid * kGrid) {
        if (std::find(walk.begin(), walk.end(), cell) != walk.end()) {
            break;
        }
        walk.push_back(cell);
        cell = feedingCell(area, *cell);
    }
    // Null when the walk ran out at a source, wall or edge, otherwise the cell where it closed.
    // That need not be `start`: a cell below a circle walks into it and closes further along.
    repeated = cell;
    return walk;
}

void reviewPortalCircles(const Area& area, LevelProblems& errors) {
    // Marks the cells of circles already reported, so each circle gives one message, at its first
    // cell in row order.
    std::array<std::array<bool, kGrid>, kGrid> reported{};
    for (int r = 0; r < area.level.height[area.board]; ++r) {
        for (int c = 0; c < area.level.width[area.board]; ++c) {
            const Cell* cell = nullptr;
            const std::vector<const Cell*> walk = feedingWalk(area, area.cell(r, c), cell);
            // Only a walk that closes on its own first cell lies on a circle. Take an exit at
            // [2][4] with its entry at [5][4] and plain cells between: the walk goes [2][4],
            // [5][4], [4][4], [3][4] and returns to [2][4].
            if (!cell || walk.empty() || cell != walk.front() || reported[r][c]) {
                continue;
            }
            // A circle: every cell of it leads back to itself. Report it once, at its cell.
            std::string through;
            for (const Cell* step : walk) {
                reported[step->row][step->col] = true;
                through += " " + at(step->row, step->col);
            }
            errors.mustBe(cellKey(area.board, r, c),
                          "not lead falling pieces in a circle (a portal exit lies above its "
                          "entry; pieces would fall round through" +
                              through + ")");
        }
    }
}

bool isLarge(std::int32_t pieceCode) {
    // Only the last three digits are compared, so codes that differ by a multiple of 1000 count as
    // the same piece.
    const std::int32_t piece = pieceCode % 1000;
    return piece == idValue(CandyAndTargetID::BombRotation) ||
           piece == idValue(CandyAndTargetID::LargeDesDoor) ||
           piece == idValue(CandyAndTargetID::LargeSrcDoor);
}

// A 2 x 2 piece stands on its own cell and the cells right of and below it.
const Cell* largeAnchorOver(const Area& area, int row, int col) {
    // The offsets point up and left, from a covered cell back to its possible anchors. Cell [4][5]
    // can lie under a piece anchored at [4][5], [4][4], [3][5] or [3][4].
    for (const auto& [dr, dc] : {std::pair{0, 0}, {0, -1}, {-1, 0}, {-1, -1}}) {
        const Cell* anchor = area.cell(row + dr, col + dc);
        if (anchor && !anchor->isHole && isLarge(anchor->pieceCode)) {
            return anchor;
        }
    }
    return nullptr;
}

// Reports per belt cell, not per piece, so a large piece over two belt cells gives two messages.
void reviewBeltsUnderLargePieces(const Area& area, LevelProblems& errors) {
    for (int r = 0; r < area.level.height[area.board]; ++r) {
        for (int c = 0; c < area.level.width[area.board]; ++c) {
            const Cell* cell = area.cell(r, c);
            if (!cell || cell->isHole || cell->conveyorType < 1) {
                continue;
            }
            if (const Cell* anchor = largeAnchorOver(area, r, c)) {
                errors.mustBe(cellKey(area.board, r, c),
                              "not run a conveyor under the 2 x 2 piece anchored at " +
                                  at(anchor->row, anchor->col) +
                                  " (the piece cannot travel; the belt would stack pieces)");
            }
        }
    }
}

// Sources are counted among playable cells only, so a source flag on a hole does not count as a
// refill.
struct BoardCounts {
    int playable = 0;
    int sources = 0;
};

BoardCounts countCells(const Area& area) {
    BoardCounts counts;
    for (int r = 0; r < area.level.height[area.board]; ++r) {
        for (int c = 0; c < area.level.width[area.board]; ++c) {
            const Cell* cell = area.cell(r, c);
            if (cell && !cell->isHole) {
                ++counts.playable;
                counts.sources += cell->isSource ? 1 : 0;
            }
        }
    }
    return counts;
}

void reviewUnpairedPortals(const Area& area, LevelProblems& warnings) {
    for (int r = 0; r < area.level.height[area.board]; ++r) {
        for (int c = 0; c < area.level.width[area.board]; ++c) {
            const Cell* cell = area.cell(r, c);
            // The number test has to precede the partner search, which would otherwise pair cells
            // that have no portal at all.
            if (!cell || cell->isHole || portalNumber(*cell) < 1 || portalPartner(area, *cell)) {
                continue;
            }
            warnings.note("warning: " + cellKey(area.board, r, c) + ": portal " +
                          std::to_string(portalNumber(*cell)) +
                          " has no partner cell; nothing passes through it");
        }
    }
}

std::string boardName(int board) {
    return "board[" + std::to_string(board) + "]";
}

}  // namespace

bool feedsItself(const Level& level, int board, int row, int col) {
    const Area area{level, board};
    const Cell* start = area.cell(row, col);
    const Cell* repeated = nullptr;
    feedingWalk(area, start, repeated);
    // The test on `start` matters: outside the used area both pointers are null and would compare
    // equal.
    return start && repeated == start;
}

void reviewErrors(const Level& level, LevelProblems& errors) {
    // Set before the checks run, so that their findings belong to this level.
    errors.setLevel(level.levelNumber);
    for (int b = 0; b < level.boardCount; ++b) {
        const Area area{level, b};
        reviewPortalCircles(area, errors);
        reviewBeltsUnderLargePieces(area, errors);
    }
}

void reviewWarnings(const Level& level, LevelProblems& warnings) {
    warnings.setLevel(level.levelNumber);
    // Level::reset copies moveCount into movesLeft, and isEnded is true below 1.
    if (level.moveCount < 1) {
        warnings.note("warning: \"movecount\" is " + std::to_string(level.moveCount) +
                      ": the level ends before the first move");
    }
    for (int b = 0; b < level.boardCount; ++b) {
        const Area area{level, b};
        const BoardCounts counts = countCells(area);
        // A board without playable cells has no sources either, so testing this first gives one
        // warning instead of two. A height or width of 0 ends up here as well.
        if (counts.playable == 0) {
            warnings.note("warning: " + boardName(b) + ": every cell of the " +
                          std::to_string(level.height[b]) + " x " + std::to_string(level.width[b]) +
                          " board is a hole");
        } else if (counts.sources == 0) {
            warnings.note("warning: " + boardName(b) +
                          ": no cell is a candy source (units digit 3 or 5); nothing refills "
                          "the board");
        }
        reviewUnpairedPortals(area, warnings);
    }
}

namespace {

// Walks the JSON depth first and carries the path for the message, such as
// levels[3].board[0].Width.
void duplicateKeys(const rapidjson::Value& value, const std::string& path,
                   LevelProblems& warnings) {
    if (value.IsArray()) {
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
            duplicateKeys(value[i], path + "[" + std::to_string(i) + "]", warnings);
        }
        return;
    }
    if (!value.IsObject()) {
        return;
    }
    // Starts empty for each object, so the same key in two neighbouring objects is no duplicate.
    std::vector<std::string> seen;
    for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
        // Takes the stored length, so a key containing a zero character is compared whole.
        std::string key(it->name.GetString(), it->name.GetStringLength());
        const std::string here = path.empty() ? key : path + "." + key;
        // Each repeat after the first gives its own warning: a key written three times is reported
        // twice.
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            warnings.note("warning: \"" + here +
                          "\" appears more than once; only the first is read");
        } else {
            seen.push_back(key);
        }
        // Values of repeated keys are searched too, although the game does not read them.
        duplicateKeys(it->value, here, warnings);
    }
}

}  // namespace

// The parser refuses nesting beyond engine::kMaxJsonDepth, so the walk's depth is bounded.
void reviewDuplicateKeys(const rapidjson::Value& value, LevelProblems& warnings) {
    duplicateKeys(value, "", warnings);
}

}  // namespace leveldesign
