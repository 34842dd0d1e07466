/*
 * Checks parsed level JSON rule by rule and records each breach in a shared LevelProblems, mostly
 * carrying on so that one run can list many faults. validateLevel goes through boards, scalars,
 * scores, targets and colours in turn. Within a board, codes are read only after both grids have
 * proved to be full 9 x 9 integers and both sides are in range, because the helpers below that
 * point do not test types again. The validate functions compare the problem count before and
 * after, so `problems` may already hold findings from earlier calls.
 */
#include "game/board/LevelValidator.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/content/JsonParse.h"
#include "game/board/CandyAndTargetID.h"
#include "game/board/Cell.h"
#include "game/board/CellCode.h"
#include "game/board/JsonRead.h"

namespace levelvalidator {

namespace {

using jsonread::element;
using jsonread::member;
using rapidjson::SizeType;
using rapidjson::Value;

// Takes 64 bits because the sum of the colour weights can pass the 32-bit range.
std::string found(std::int64_t value) {
    return " (found " + std::to_string(value) + ")";
}

// The index is 0-based as in the JSON, so the third board is "board[2]", while level numbers in
// the prefix are 1-based.
std::string indexed(std::string_view base, int index) {
    return std::string(base) + "[" + std::to_string(index) + "]";
}

// An optional integer key: absent is fine, any other type is not.
void optionalInt(const Value& object, const char* key, std::string_view name,
                 LevelProblems& problems) {
    const Value* value = member(object, key);
    // IsInt holds only for whole numbers that fit 32 bits, so 2.0 and 3000000000 are both refused.
    if (value && !value->IsInt()) {
        problems.mustBe(name, "be an integer");
    }
}

// A 9 x 9 grid of integers, the shape of "cells" and "candies".
bool isFullGrid(const Value* grid) {
    // The size must be exactly 9 even when the board uses fewer rows or columns; extra rows fail
    // just as missing ones do.
    if (jsonread::arraySize(grid) != kGrid) {
        return false;
    }
    for (const Value& row : grid->GetArray()) {
        if (!row.IsArray() || row.Size() != kGrid) {
            return false;
        }
        for (const Value& code : row.GetArray()) {
            if (!code.IsInt()) {
                return false;
            }
        }
    }
    return true;
}

// Makes no checks of its own: call it only on a grid that passed isFullGrid, with row and col from
// 0 to 8.
std::int32_t gridAt(const Value& grid, int row, int col) {
    return grid[static_cast<SizeType>(row)][static_cast<SizeType>(col)].GetInt();
}

// The used part of the 9 x 9 grids, starting at [0][0]. A side of 0 means that its check failed.
struct BoardArea {
    int rows = 0;
    int cols = 0;
};

// For board[0], grid "cells", row 2 and column 5 this gives "board[0].cells[2][5]".
std::string cellKey(std::string_view board, const char* grid, int row, int col) {
    return std::string(board) + "." + grid + "[" + std::to_string(row) + "][" +
           std::to_string(col) + "]";
}

// The chain stops at the first breach, so a cell gives at most one problem here even when several
// digits are out of range. Negative codes are caught first, which leaves the digit tests only
// codes of 0 or more.
void checkCellCode(std::int32_t code, const std::string& key, LevelProblems& problems) {
    using namespace cellcode;
    if (code < 0) {
        problems.mustBe(key, "be a cell code of 0 or more" + found(code));
    } else if (shape(code) > Source) {
        problems.mustBe(key, "have a units digit from 0 to 5" + found(code));
    } else if (conveyor(code) > kLastConveyor) {
        problems.mustBe(key, "have a conveyor (digits 4-5) from 0 to 12" + found(code));
    } else if (way(code) > kLastWay) {
        problems.mustBe(key, "have a way (digit 6) from 0 to 6" + found(code));
    } else if (mark(code) > kLastMark) {
        problems.mustBe(key, "have a mark (digit 7) from 0 to 8" + found(code));
    }
}

// These pieces take up 2 x 2 cells, reaching one row and one column past their anchor towards
// higher indexes.
bool isLargePiece(std::int32_t piece) {
    return piece == idValue(CandyAndTargetID::BombRotation) ||
           piece == idValue(CandyAndTargetID::LargeDesDoor) ||
           piece == idValue(CandyAndTargetID::LargeSrcDoor);
}

void checkPieceCode(std::int32_t code, int row, int col, const BoardArea& area,
                    const std::string& key, LevelProblems& problems) {
    using namespace cellcode;
    // Worked out before the sign test but used only in the branches after it.
    const std::int32_t p = piece(code);
    if (code < 0) {
        problems.mustBe(key, "be a piece code of 0 or more" + found(code));
    } else if (p > kLastPieceId && p != Cell::kEmptyPiece) {
        problems.mustBe(
            key, "name a piece from 0 to 143, or 150, in its last three digits" + found(code));
    } else if (candyFamily(p) == CandyAndTargetID::Cannon && orientation(code) > 3) {
        problems.mustBe(key,
                        "give a cannon an orientation (digits 8 and up) from 0 to 3" + found(code));
    } else if (isLargePiece(p) && (row == area.rows - 1 || col == area.cols - 1)) {
        // The limit is the used area, not the grid: with 7 rows, an anchor in row 6 is refused
        // although the grid still has rows 7 and 8.
        problems.mustBe(key, "not anchor a 2 x 2 piece in the last row or column" + found(code));
    }
}

// Marks are placed in row-major order; a cell already covered by an earlier mark starts
// none of its own, whatever its digit says. Each placed mark must fit the used area.
void checkMarks(const Value& cells, const BoardArea& area, std::string_view board,
                LevelProblems& problems) {
    std::array<std::array<bool, kGrid>, kGrid> covered{};
    for (int row = 0; row < area.rows; ++row) {
        for (int col = 0; col < area.cols; ++col) {
            const std::int32_t code = gridAt(cells, row, col);
            const std::int32_t digit = cellcode::mark(code);
            const std::int32_t units = cellcode::shape(code);
            const bool hole = units == cellcode::HolePassable || units == cellcode::HoleBlocking;
            // A negative code was already reported by checkCellCode, and a hole's mark digit is
            // ignored. None of the skipped cells covers anything.
            if (code < 0 || hole || digit < 1 || covered[row][col]) {
                continue;
            }
            const cellcode::MarkArea size = cellcode::markArea(digit);
            // The sums are exclusive ends. With 9 rows, a mark 2 rows high fits at row 7 (7 + 2 =
            // 9) but not at row 8 (10).
            if (row + size.rows > area.rows || col + size.cols > area.cols) {
                problems.mustBe(cellKey(board, "cells", row, col),
                                "place its mark (" + std::to_string(size.cols) + " x " +
                                    std::to_string(size.rows) + ") inside the board");
                // A mark that does not fit covers nothing, so the cells it would have overlapped
                // still have their own marks checked.
                continue;
            }
            // The fit test above keeps these indexes inside `covered`. After a 2 x 2 mark at
            // [0][0], the digits at [0][1], [1][0] and [1][1] start no mark.
            for (int r = row; r < row + size.rows; ++r) {
                for (int c = col; c < col + size.cols; ++c) {
                    covered[r][c] = true;
                }
            }
        }
    }
}

void checkGridContents(const Value& cells, const Value& candies, const BoardArea& area,
                       std::string_view board, LevelProblems& problems) {
    // Codes outside the used area only have to be integers, which isFullGrid has already
    // established; their values are not looked at.
    for (int row = 0; row < area.rows; ++row) {
        for (int col = 0; col < area.cols; ++col) {
            checkCellCode(gridAt(cells, row, col), cellKey(board, "cells", row, col), problems);
            checkPieceCode(gridAt(candies, row, col), row, col, area,
                           cellKey(board, "candies", row, col), problems);
        }
    }
    checkMarks(cells, area, board, problems);
}

// Answers 0 on failure, which no legal side can be, so checkBoard can tell a bad side from a good
// one without a second result.
int checkSide(const Value& board, const char* key, std::string_view name, LevelProblems& problems) {
    const Value* value = member(board, key);
    if (!jsonread::isInt(value) || value->GetInt() < 1 || value->GetInt() > kGrid) {
        problems.mustBe(std::string(name) + "." + key, "be an integer from 1 to 9");
        return 0;
    }
    return value->GetInt();
}

void checkBoard(const Value& board, int index, LevelProblems& problems) {
    const std::string name = indexed("board", index);
    if (!board.IsObject()) {
        problems.mustBe(name, "be a board object");
        return;
    }
    BoardArea area;
    area.rows = checkSide(board, "Height", name, problems);
    area.cols = checkSide(board, "Width", name, problems);
    optionalInt(board, "BoardDirection", name + ".BoardDirection", problems);

    const Value* cells = member(board, "cells");
    const Value* candies = member(board, "candies");
    // Both grids are tested before either is reported, so a fault in one does not hide a fault in
    // the other.
    const bool cellsOk = isFullGrid(cells);
    const bool candiesOk = isFullGrid(candies);
    if (!cellsOk) {
        problems.mustBe(name + ".cells", "be an array of 9 arrays of 9 integers");
    }
    if (!candiesOk) {
        problems.mustBe(name + ".candies", "be an array of 9 arrays of 9 integers");
    }
    // The contents check reads both grids and both sides together. While one of the four is bad,
    // no single cell or piece code of this board is reported.
    if (cellsOk && candiesOk && area.rows > 0 && area.cols > 0) {
        checkGridContents(*cells, *candies, area, name, problems);
    }
}

void checkBoards(const Value& level, LevelProblems& problems) {
    const Value* boards = member(level, "board");
    // The order matters: Empty and Size may only be called once the value is known to exist and to
    // be an array.
    if (!boards || !boards->IsArray() || boards->Empty() || boards->Size() > kMaxBoards) {
        problems.mustBe("board", "be an array of 1 to 5 board objects");
        return;
    }
    for (SizeType i = 0; i < boards->Size(); ++i) {
        checkBoard((*boards)[i], static_cast<int>(i), problems);
    }
}

// The first `count` elements of `key` must be integers; answers them through `out`.
template <std::size_t N>
bool intArray(const Value& level, const char* key, std::array<std::int64_t, N>& out,
              bool exactSize) {
    const Value* value = member(level, key);
    // Without `exactSize` a longer array passes and its extra elements are never read, as for
    // "scores"; "prob_color" must have its exact length.
    if (!value || !value->IsArray() || value->Size() < N || (exactSize && value->Size() != N)) {
        return false;
    }
    for (SizeType i = 0; i < N; ++i) {
        if (!(*value)[i].IsInt()) {
            return false;
        }
        // A bad element further on leaves `out` partly filled, so use it only after a true answer.
        out[i] = (*value)[i].GetInt();
    }
    return true;
}

// Only length and type count: the values may be negative or in any order.
void checkScores(const Value& level, LevelProblems& problems) {
    std::array<std::int64_t, 3> scores{};
    if (!intArray(level, "scores", scores, false)) {
        problems.mustBe("scores", "be an array of 3 integers");
    }
}

void checkTarget(const Value& target, int index, LevelProblems& problems) {
    const std::string name = indexed("targets", index);
    if (!target.IsObject()) {
        problems.mustBe(name, "be a target object");
        return;
    }
    optionalInt(target, "target", name + ".target", problems);
    optionalInt(target, "count", name + ".count", problems);
    const std::int32_t id = jsonread::intMember(target, "target");
    // The id matters only when there is something to collect: target 0 with count 0 passes, target
    // 0 with count 5 is reported.
    if (jsonread::intMember(target, "count") >= 1 && (id < 1 || id > kLastTargetId)) {
        problems.mustBe(name + ".target", "be a piece or target id from 1 to 147" + found(id));
    }
}

void checkTargets(const Value& level, LevelProblems& problems) {
    const Value* targets = member(level, "targets");
    // Elements after the second are accepted and not checked.
    if (jsonread::arraySize(targets) < 2) {
        problems.mustBe("targets", "be an array of 2 target objects");
        return;
    }
    checkTarget((*targets)[0], 0, problems);
    checkTarget((*targets)[1], 1, problems);
}

// Colour generation draws among the allowed colours by weight and the start fill must be
// able to avoid two neighbouring colours, so at least three colours must be drawable.
void checkColors(const Value& level, LevelProblems& problems) {
    const Value* color = member(level, "color");
    if (color && !color->IsInt()) {
        problems.mustBe("color", "be an integer");
        return;
    }
    std::array<std::int64_t, kColorCount> weights{};
    if (!intArray(level, "prob_color", weights, true)) {
        problems.mustBe("prob_color", "be an array of 6 integers");
        return;
    }
    // Six weights of at most 2147483647 add up to less than 13 billion, so the 64-bit sum cannot
    // overflow before the limit is tested.
    std::int64_t total = 0;
    for (std::int64_t weight : weights) {
        if (weight < 0) {
            problems.mustBe("prob_color", "hold weights of 0 or more" + found(weight));
            // Stops at the first negative weight, since a total that includes it would say nothing
            // useful about the limit.
            return;
        }
        total += weight;
    }
    if (total > std::numeric_limits<std::int32_t>::max()) {
        problems.mustBe("prob_color", "add up to at most 2147483647" + found(total));
        return;
    }
    const std::int32_t mask = jsonread::intMember(level, "color");
    int drawable = 0;
    for (int c = 0; c < kColorCount; ++c) {
        // Bit c of the mask allows colour c, and the colour also needs a positive weight. With
        // mask 11 (bits 0, 1 and 3) and weights 5, 0, 5, 5, 0, 0, only colours 0 and 3 count, so 2
        // is reported as too few.
        drawable += ((mask >> c) & 1) != 0 && weights[c] > 0 ? 1 : 0;
    }
    if (drawable < kMinColors) {
        problems.mustBe("color", "allow at least 3 colours with a positive \"prob_color\" weight" +
                                     found(drawable));
    }
}

void checkScalars(const Value& level, LevelProblems& problems) {
    optionalInt(level, "movecount", "movecount", problems);
    const Value* source = member(level, "mLevelCandySource");
    if (source && (!source->IsInt() || (source->GetInt() != 0 && source->GetInt() != 61))) {
        problems.mustBe("mLevelCandySource", "be 0 or 61");
    }
    // Unlike the two keys above, this one is required. Only its type is checked, not its text.
    const Value* rows = member(level, "sourceRows");
    if (!rows || !rows->IsString()) {
        problems.mustBe("sourceRows", "be a string");
    }
}

}  // namespace

// Leaves the level number alone, so a syntax error is filed under whichever level `problems` was
// last set to.
bool parse(std::string_view text, rapidjson::Document& document, LevelProblems& problems) {
    std::string error;
    if (engine::parseJson(text, document, error)) {
        return true;
    }
    problems.note("not valid JSON: " + error);
    return false;
}

bool validateCatalogue(const rapidjson::Value& root, LevelProblems& problems) {
    const std::size_t before = problems.size();
    problems.setLevel(0);
    if (!root.IsObject()) {
        // The else-if keeps the member lookup away from a root that is not an object. An empty
        // "levels" array passes, and its elements are left to validateLevel.
        problems.note("the file must hold one JSON object with a \"levels\" array");
    } else if (const Value* levels = member(root, "levels"); !levels || !levels->IsArray()) {
        problems.mustBe("levels", "be an array of level objects");
    }
    return problems.size() == before;
}

bool validateLevel(const rapidjson::Value& level, int levelNumber, LevelProblems& problems) {
    const std::size_t before = problems.size();
    // The number stays set after the return, so problems added later carry it until setLevel is
    // called again.
    problems.setLevel(levelNumber);
    if (!level.IsObject()) {
        problems.note("the level must be a JSON object");
        return false;
    }
    checkBoards(level, problems);
    checkScalars(level, problems);
    checkScores(level, problems);
    checkTargets(level, problems);
    checkColors(level, problems);
    return problems.size() == before;
}

bool validateLevelTypes(const rapidjson::Value& types, int levelCount, LevelProblems& problems) {
    const std::size_t before = problems.size();
    problems.setLevel(0);
    if (!types.IsArray()) {
        problems.note("the file must hold one JSON array of level kinds");
        return false;
    }
    // A wrong length is noted without stopping, so the entries that are there still get checked.
    if (levelCount >= 0 && static_cast<int>(types.Size()) != levelCount) {
        problems.note("must hold one level kind per level: " + std::to_string(levelCount) +
                      " expected, " + std::to_string(types.Size()) + " found");
    }
    for (SizeType i = 0; i < types.Size(); ++i) {
        const Value& kind = types[i];
        if (!kind.IsInt() || kind.GetInt() < 0 || kind.GetInt() > kLastKind) {
            // Set only for a bad entry, just before its note: index 11 is reported as level 12.
            problems.setLevel(static_cast<int>(i) + 1);
            problems.note("the level kind must be an integer from 0 to 4");
        }
    }
    // Undoes the numbers set in the loop, so later whole-file problems do not name the last bad
    // level.
    problems.setLevel(0);
    return problems.size() == before;
}

}  // namespace levelvalidator
