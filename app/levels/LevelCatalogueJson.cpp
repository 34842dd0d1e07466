/*
 * Turns level sources into the text of the two catalogue files, building the JSON by hand through
 * string streams. levelsJson writes each level through writeLevel, which hands each board to
 * writeBoard and that in turn its two grids to writeGrid. Nothing here touches the disk or reports
 * a problem; the caller gets a finished string. Separators are written only between elements,
 * since JSON allows no trailing comma.
 */
#include "app/levels/LevelCatalogueJson.h"

#include <sstream>

#include "game/board/Level.h"

namespace {

// Only what a JSON string cannot hold as it stands is escaped.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be
        // negative there and wrongly taken for control characters.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[(c >> 4) & 0xf];
            out += kHex[c & 0xf];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Works for any indexable container of numbers: 3, 0, 5 gives "[3, 0, 5]" and an empty one gives
// "[]".
template <typename Values>
std::string list(const Values& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i ? ", " : "") + std::to_string(values[i]);
    }
    return text + "]";
}

// One of the two 9 x 9 grids of a board; cells outside the used area are 0.
void writeGrid(const gridnotation::ParsedGrid& grid, bool pieces, std::ostringstream& out) {
    out << "          \"" << (pieces ? "candies" : "cells") << "\": [\n";
    for (std::int32_t r = 0; r < Level::kGrid; ++r) {
        std::vector<std::int32_t> row;
        for (std::int32_t c = 0; c < Level::kGrid; ++c) {
            // Guards the index below, as the parsed grid holds only its own rows and columns. With
            // 7 rows and 8 columns, rows 7 and 8 and column 8 take the default codes.
            const bool used = r < grid.rows() && c < grid.cols();
            const gridnotation::CellCodes codes =
                used ? grid.cells[r][c] : gridnotation::CellCodes{};
            row.push_back(pieces ? codes.pieceCode : codes.cellCode);
        }
        out << "            " << list(row) << (r + 1 < Level::kGrid ? ",\n" : "\n");
    }
    out << "          ]";
}

void writeBoard(const LevelSourceBoard& board, std::ostringstream& out) {
    out << "        {\n          \"Height\": " << board.grid.rows()
        << ", \"Width\": " << board.grid.cols();
    // The key is left out entirely when the source sets no direction, so absent stays distinct
    // from a direction of 0.
    if (board.direction) {
        out << ", \"BoardDirection\": " << *board.direction;
    }
    out << ",\n";
    writeGrid(board.grid, false, out);
    out << ",\n";
    writeGrid(board.grid, true, out);
    out << "\n        }";
}

void writeLevel(const LevelSource& level, std::ostringstream& out) {
    out << "    {\n";
    out << "      \"movecount\": " << level.moves << ",\n";
    out << "      \"color\": " << level.colourMask << ",\n";
    out << "      \"prob_color\": " << list(level.weights) << ",\n";
    out << "      \"scores\": " << list(level.stars) << ",\n";
    out << "      \"targets\": [";
    // Two entries are written whatever the source holds; a level with one target gets a default
    // LevelSourceTarget as its second.
    for (std::size_t t = 0; t < 2; ++t) {
        const LevelSourceTarget target =
            t < level.targets.size() ? level.targets[t] : LevelSourceTarget{};
        out << (t ? ", " : "") << "{\"target\": " << target.id << ", \"count\": " << target.count
            << '}';
    }
    out << "],\n";
    out << "      \"mLevelCandySource\": " << level.candySource << ",\n";
    out << "      \"sourceRows\": " << quoted(level.sourceRows) << ",\n";
    out << "      \"board\": [\n";
    for (std::size_t b = 0; b < level.boards.size(); ++b) {
        writeBoard(level.boards[b], out);
        out << (b + 1 < level.boards.size() ? ",\n" : "\n");
    }
    out << "      ]\n    }";
}

}  // namespace

std::string levelsJson(const std::vector<LevelSource>& levels) {
    std::ostringstream out;
    out << "{\n  \"levels\": [\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        writeLevel(levels[i], out);
        out << (i + 1 < levels.size() ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
    return out.str();
}

// One number per level in the order given, so entry i belongs to level i of levelsJson as long as
// both are called with the same list.
std::string levelTypesJson(const std::vector<LevelSource>& levels) {
    std::vector<std::int32_t> types;
    for (const LevelSource& level : levels) {
        types.push_back(level.shownType());
    }
    return list(types) + "\n";
}
