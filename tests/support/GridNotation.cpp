// The grid notation of BoardFixture.h: tokens to level numbers and back.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "game/board/Board.h"
#include "game/board/CellCode.h"
#include "game/candies/CandySprite.h"
#include "game/candies/CannonCandySprite.h"
#include "support/BoardFixture.h"

namespace boardtest {
namespace {

constexpr std::string_view kColourLetters = "rybgpo";
// Kind letters after a colour letter, with the first value of their family.
struct KindLetter {
    char letter;
    std::int32_t base;
};
constexpr KindLetter kKindLetters[] = {{'H', 10}, {'V', 20}, {'T', 30}, {'L', 40},
                                       {'F', 50}, {'P', 60}, {'C', 70}, {'X', 80}};
constexpr std::string_view kFacings = "><v^";

constexpr std::int32_t kTutorialDigit = 10000000;
constexpr std::int32_t kOverlayDigit = 1000;
constexpr std::int32_t kJellyDigit = 100000;
constexpr std::int32_t kGardenDigit = 1000000;
constexpr std::int32_t kOrientationDigit = 10000000;
constexpr std::int32_t kWayDigit = 100000;

// The one-character pieces of the fox's tracks, with their ids.
struct TrackLetter {
    char letter;
    CandyAndTargetID id;
};
constexpr TrackLetter kTrackLetters[] = {
    {'F', CandyAndTargetID::Fox},          {'Q', CandyAndTargetID::Treasure},
    {'[', CandyAndTargetID::DesDoor},      {']', CandyAndTargetID::SrcDoor},
    {'{', CandyAndTargetID::LargeDesDoor}, {'}', CandyAndTargetID::LargeSrcDoor}};

// Cannon facings by orientation digit: 0 right, 1 down, 2 left, 3 up.
std::int32_t facingDigit(char c) {
    switch (c) {
        case 'v':
            return 1;
        case '<':
            return 2;
        case '^':
            return 3;
        default:
            return 0;
    }
}

bool parseNumber(std::string_view text, std::int32_t* out) {
    if (text.empty()) {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), *out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && *out >= 0;
}

bool parseRaw(std::string_view token, CellCodes* out) {
    const std::size_t colon = token.find(':');
    CellCodes codes;
    if (!parseNumber(token.substr(0, colon), &codes.cellCode) ||
        !parseNumber(token.substr(colon + 1), &codes.pieceCode)) {
        return false;
    }
    *out = codes;
    return true;
}

// Reads the prefixes; answers false for a repeated or malformed one.
bool parsePrefixes(std::string_view& rest, std::int32_t* cellCode) {
    bool source = false, exit = false, tutorial = false, way = false;
    while (!rest.empty()) {
        const char c = rest.front();
        if (c == 'S' && !source && !exit) {
            source = true;
            *cellCode += cellcode::SourceAlt;
        } else if (c == 'E' && !exit && !source) {
            exit = true;
            *cellCode += cellcode::DropExit;
        } else if (c == 'W' && !way && rest.size() >= 2 && rest[1] >= '1' &&
                   rest[1] - '0' <= cellcode::kLastWay) {
            way = true;
            *cellCode += (rest[1] - '0') * kWayDigit;
            rest.remove_prefix(1);
        } else if (c == 'T' && !tutorial && rest.size() >= 2 && std::isdigit(rest[1])) {
            tutorial = true;
            *cellCode += (rest[1] - '0' + cellcode::kFirstTutorialValue) * kTutorialDigit;
            rest.remove_prefix(1);
        } else {
            return true;
        }
        rest.remove_prefix(1);
    }
    return true;
}

// Reads the piece part into `piece` (and a cannon facing into `orientation`).
bool parsePiece(std::string_view& rest, std::int32_t* piece, std::int32_t* orientation) {
    if (rest.empty()) {
        return false;
    }
    const char c = rest.front();
    rest.remove_prefix(1);
    if (c == '?') {
        *piece = 0;
        return true;
    }
    if (c == '-') {
        *piece = Cell::kEmptyPiece;
        return true;
    }
    if (c == '@') {
        *piece = idValue(CandyAndTargetID::Rubic);
        return true;
    }
    if (c == 'K') {
        *piece = idValue(CandyAndTargetID::Key);
        return true;
    }
    for (const TrackLetter& track : kTrackLetters) {
        if (c == track.letter) {
            *piece = idValue(track.id);
            return true;
        }
    }
    if (c == 'D') {
        std::int32_t n = 1;
        if (!rest.empty() && rest.front() >= '1' && rest.front() <= '4') {
            n = rest.front() - '0';
            rest.remove_prefix(1);
        }
        *piece = idValue(CandyAndTargetID::Drop) + n - 1;
        return true;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
        std::size_t n = 0;
        while (n < rest.size() && std::isdigit(static_cast<unsigned char>(rest[n]))) {
            ++n;
        }
        const std::string number = std::string(1, c) + std::string(rest.substr(0, n));
        rest.remove_prefix(n);
        return parseNumber(number, piece) && *piece <= kLastPieceId;
    }
    const std::size_t colour = kColourLetters.find(c);
    if (colour == std::string_view::npos) {
        return false;
    }
    *piece = static_cast<std::int32_t>(colour) + 1;
    if (rest.empty()) {
        return true;
    }
    for (const KindLetter& kind : kKindLetters) {
        if (rest.front() == kind.letter) {
            *piece += kind.base;
            rest.remove_prefix(1);
            if (kind.letter == 'C' && !rest.empty() &&
                kFacings.find(rest.front()) != kFacings.npos) {
                *orientation = facingDigit(rest.front());
                rest.remove_prefix(1);
            }
            break;
        }
    }
    return true;
}

// Reads the suffixes into the overlay digits of the piece code.
bool parseSuffixes(std::string_view rest, std::int32_t* pieceCode) {
    std::int32_t overlayBits = 0, jelly = 0, garden = 0;
    bool frozen = false, seed = false, snake = false;
    for (const char c : rest) {
        switch (c) {
            case '*':
                frozen = true;
                break;
            case '&':
                overlayBits |= cellcode::kChainsBit;
                break;
            case '$':
                overlayBits |= cellcode::kPackageBit;
                break;
            case '%':
                overlayBits |= cellcode::kHolderBit;
                break;
            case '~':
                snake = true;
                break;
            case 'j':
                jelly = 1;
                break;
            case 'J':
                jelly = 2;
                break;
            case 's':
                seed = true;
                break;
            case 'w':
                garden = 1;
                break;
            case 'W':
                garden = 2;
                break;
            default:
                return false;
        }
    }
    if (snake && overlayBits != 0) {
        return false;  // the level format keeps a snake and these covers apart
    }
    *pieceCode += (snake ? cellcode::kSnakeThreshold : overlayBits) * kOverlayDigit;
    *pieceCode += (jelly + (frozen ? 3 : 0)) * kJellyDigit;
    *pieceCode += (garden + (seed ? 3 : 0)) * kGardenDigit;
    return true;
}

std::string colourLetter(std::int32_t id) {
    return std::string(1, kColourLetters[static_cast<std::size_t>(id % 10 - 1)]);
}

std::string cannonFacing(const CandySprite* piece) {
    const auto* cannon = dynamic_cast<const CannonCandySprite*>(piece);
    switch (cannon ? cannon->getFacing() : Direction::Right) {
        case Direction::Down:
            return "v";
        case Direction::Left:
            return "<";
        case Direction::Up:
            return "^";
        default:
            return "";
    }
}

std::string pieceText(const CandySprite* piece) {
    if (!piece) {
        return "-";
    }
    const std::int32_t id = idValue(piece->getType());
    const std::int32_t family = id / 10;
    const std::int32_t colour = id % 10;
    if (id >= 1 && id <= 6) {
        return colourLetter(id);
    }
    if (id >= 11 && id <= 86 && colour >= 1 && colour <= 6) {
        for (const KindLetter& kind : kKindLetters) {
            if (kind.base == family * 10) {
                const std::string text = colourLetter(id) + kind.letter;
                return kind.letter == 'C' ? text + cannonFacing(piece) : text;
            }
        }
    }
    if (id == idValue(CandyAndTargetID::Rubic)) {
        return "@";
    }
    if (id == idValue(CandyAndTargetID::Key)) {
        return "K";
    }
    if (id >= 106 && id <= 109) {
        return id == 106 ? "D" : "D" + std::to_string(id - 105);
    }
    for (const TrackLetter& track : kTrackLetters) {
        if (id == idValue(track.id)) {
            return std::string(1, track.letter);
        }
    }
    return std::to_string(id);
}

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

std::string gridJson(const ParsedGrid& grid, bool pieces) {
    std::ostringstream out;
    out << '[';
    for (std::int32_t r = 0; r < Level::kGrid; ++r) {
        out << (r ? ",[" : "[");
        for (std::int32_t c = 0; c < Level::kGrid; ++c) {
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

bool parseToken(std::string_view token, CellCodes* out) {
    if (token.empty()) {
        return false;
    }
    if (token.find(':') != std::string_view::npos) {
        return parseRaw(token, out);
    }
    if (token == "#" || token == ".") {
        *out = {token == "#" ? cellcode::HoleBlocking : cellcode::HolePassable, Cell::kEmptyPiece};
        return true;
    }
    CellCodes codes;
    std::string_view rest = token;
    std::int32_t orientation = 0;
    if (!parsePrefixes(rest, &codes.cellCode) ||
        !parsePiece(rest, &codes.pieceCode, &orientation) ||
        !parseSuffixes(rest, &codes.pieceCode)) {
        return false;
    }
    codes.pieceCode += orientation * kOrientationDigit;
    *out = codes;
    return true;
}

ParsedGrid parseGrid(std::string_view text) {
    ParsedGrid grid;
    std::istringstream lines{std::string(text)};
    std::string line;
    std::int32_t row = 0;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        std::vector<CellCodes> cells;
        std::string token;
        while (tokens >> token) {
            CellCodes codes;
            if (!parseToken(token, &codes)) {
                grid.error = "row " + std::to_string(row) + ", column " +
                             std::to_string(cells.size()) + ": unknown token \"" + token + "\"";
                grid.cells.clear();
                return grid;
            }
            cells.push_back(codes);
        }
        if (cells.empty()) {
            continue;
        }
        if (!grid.cells.empty() && cells.size() != grid.cells[0].size()) {
            grid.error = "row " + std::to_string(row) + " has " + std::to_string(cells.size()) +
                         " cells, row 0 has " + std::to_string(grid.cells[0].size());
            grid.cells.clear();
            return grid;
        }
        grid.cells.push_back(std::move(cells));
        ++row;
    }
    if (grid.cells.empty()) {
        grid.error = "the grid has no cells";
    } else if (grid.rows() > Level::kGrid || grid.cols() > Level::kGrid) {
        grid.error = "a board has at most 9 x 9 cells";
        grid.cells.clear();
    }
    return grid;
}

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
    for (std::size_t i = 0; i < 2; ++i) {
        const Level::Target target =
            i < settings.targets.size() ? settings.targets[i] : Level::Target{};
        out << (i ? "," : "") << R"({"target": )" << target.id << R"(, "count": )" << target.count
            << '}';
    }
    out << R"(], "board": [)";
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
    if (cell->isHole) {
        return cell->holePassable ? "." : "#";
    }
    const CandySprite* piece = board.getCandy(row, col);
    return prefixText(*cell) + pieceText(piece) + suffixText(*cell, piece);
}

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
