// The grid notation of BoardFixture.h: tokens to level numbers and back.

#include <algorithm>
#include <sstream>

#include "game/board/Board.h"
#include "game/board/CellCode.h"
#include "game/candies/CandySprite.h"
#include "game/candies/CannonCandySprite.h"
#include "support/BoardFixture.h"

namespace boardtest {
namespace {

// Right has no case of its own and takes the default 0, the same digit pieceText passes for a
// piece that is not a cannon.
constexpr std::int32_t facingDigitOf(Direction facing) {
    switch (facing) {
        case Direction::Down:
            return 1;
        case Direction::Left:
            return 2;
        case Direction::Up:
            return 3;
        default:
            return 0;
    }
}

// A null piece becomes "-" before anything reads it. The facing exists only on the cannon class,
// so the cast decides whether a real digit or 0 goes to the letter lookup.
std::string pieceText(const CandySprite* piece) {
    if (!piece) {
        return "-";
    }
    const auto* cannon = dynamic_cast<const CannonCandySprite*>(piece);
    return gridnotation::pieceLetters(idValue(piece->getType()),
                                      cannon ? facingDigitOf(cannon->getFacing()) : 0);
}

// Prefixes come out in the fixed order S, E, W, T, so equal cells give equal text. A way type
// outside 1 to kLastWay adds nothing, while a tutorial cell always carries its index, 0 included
// (T0).
std::string prefixText(const Cell& cell) {
    std::string text;
    if (cell.isSource) {
        text += "S";
    }
    if (cell.isDropExit) {
        text += "E";
    }
    if (cell.wayType >= 1 && cell.wayType <= cellcode::kLastWay) {
        text += "W" + std::to_string(cell.wayType);
    }
    if (cell.isTutorialCell) {
        text += "T" + std::to_string(cell.tutorialIndex);
    }
    return text;
}

// `piece` may be null: the `&&` binds tighter than `?:`, so the two piece tests stop before
// reading it and add nothing. Layers are not counted, so a piece with toothLayers 2 still gets a
// single "%".
std::string suffixText(const Cell& cell, const CandySprite* piece) {
    std::string text;
    text += cell.isFrozen ? "*" : "";
    text += cell.hasWire ? "&" : "";
    text += cell.hasSnake ? "~" : "";
    text += piece && piece->wrapped >= 1 ? "$" : "";
    text += piece && piece->toothLayers >= 1 ? "%" : "";
    text += cell.jelly == 1 ? "j" : cell.jelly == 2 ? "J" : "";
    text += cell.hasSeed ? "s" : "";
    text += cell.garden == 1 ? "w" : cell.garden == 2 ? "W" : "";
    return text;
}

// Writes a full kGrid x kGrid array whatever the size of the grid; `pieces` picks which of the two
// codes goes out.
std::string gridJson(const ParsedGrid& grid, bool pieces) {
    std::ostringstream out;
    out << '[';
    for (std::int32_t r = 0; r < Level::kGrid; ++r) {
        out << (r ? ",[" : "[");
        for (std::int32_t c = 0; c < Level::kGrid; ++c) {
            // Positions beyond the grid get the zero codes of CellCodes{}: for a 3 x 4 grid,
            // column 4 of row 0 is written as 0. cols() measures the first row only, so all rows
            // must be equally long.
            const bool used = r < grid.rows() && c < grid.cols();
            const CellCodes codes = used ? grid.cells[r][c] : CellCodes{};
            out << (c ? "," : "") << (pieces ? codes.pieceCode : codes.cellCode);
        }
        out << ']';
    }
    out << ']';
    return out.str();
}

}  // namespace

std::string levelJson(const std::vector<ParsedGrid>& boards, const LevelSettings& settings) {
    std::ostringstream out;
    out << R"({"movecount": )" << settings.moves << R"(, "color": )" << settings.colors
        << R"(, "prob_color": [)";
    for (std::size_t i = 0; i < settings.weights.size(); ++i) {
        out << (i ? "," : "") << settings.weights[i];
    }
    out << R"(], "scores": [)" << settings.scores[0] << ',' << settings.scores[1] << ','
        << settings.scores[2] << R"(], "mLevelCandySource": )" << settings.candySource
        << R"(, "sourceRows": "0", "targets": [)";
    // Exactly two entries are written: a missing one is a default Target, and a third or later one
    // is dropped.
    for (std::size_t i = 0; i < 2; ++i) {
        const Level::Target target =
            i < settings.targets.size() ? settings.targets[i] : Level::Target{};
        out << (i ? "," : "") << R"({"target": )" << target.id << R"(, "count": )" << target.count
            << '}';
    }
    out << R"(], "board": [)";
    // Height and Width carry the real size, since the arrays are padded by gridJson.
    for (std::size_t b = 0; b < boards.size(); ++b) {
        out << (b ? "," : "") << R"({"Height": )" << boards[b].rows() << R"(, "Width": )"
            << boards[b].cols() << R"(, "BoardDirection": 1, "cells": )"
            << gridJson(boards[b], false) << R"(, "candies": )" << gridJson(boards[b], true) << '}';
    }
    out << "]}";
    return out.str();
}

std::string formatCell(const Board& board, std::int32_t row, std::int32_t col) {
    const Cell* cell = board.getCell(row, col);
    if (!cell) {
        return "?";
    }
    // A hole is a whole token, so it returns before any prefix, piece or suffix is added.
    if (cell->isHole) {
        return cell->holePassable ? "." : "#";
    }
    const CandySprite* piece = board.getCandy(row, col);
    return prefixText(*cell) + pieceText(piece) + suffixText(*cell, piece);
}

// Works in two passes, because the padding needs the widest token of the whole board first.
std::string formatBoard(const Board& board) {
    std::vector<std::vector<std::string>> tokens(static_cast<std::size_t>(board.rows));
    std::size_t width = 1;
    for (std::int32_t r = 0; r < board.rows; ++r) {
        for (std::int32_t c = 0; c < board.cols; ++c) {
            tokens[r].push_back(formatCell(board, r, c));
            width = std::max(width, tokens[r].back().size());
        }
    }
    std::string text;
    for (const auto& row : tokens) {
        std::string line;
        for (const std::string& token : row) {
            // With width 3, "r" gets three spaces and "W6F" one, so neighbouring tokens stay
            // separated.
            line += token + std::string(width + 1 - token.size(), ' ');
        }
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        text += line + '\n';
    }
    return text;
}

}  // namespace boardtest
