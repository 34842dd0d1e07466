/*
 * Prints one level of a catalogue as text: a header with its rules, then each board as a grid of
 * fixed-width cells. runLevelShow loads the catalogue and builds the level, and the print
 * functions only read that level. What does not fit in a grid cell is collected as notes and
 * printed under the board. The grid lines up because pieceText fills three characters and cellText
 * puts two before them.
 */
#include "app/levels/LevelShow.h"

#include <iomanip>
#include <sstream>
#include <string>

#include "app/levels/LevelMechanics.h"
#include "game/board/CandyAndTargetID.h"
#include "game/board/Cell.h"
#include "game/board/LevelKind.h"
#include "game/board/LevelManager.h"

namespace {

// Both colour tables are indexed by the piece id itself, so entry 0 is a filler: id 3 is "blue"
// here and 'b' below. They must keep the same order.
constexpr const char* kColorNames[] = {"", "red", "yellow", "blue", "green", "purple", "orange"};
constexpr char kColorLetters[] = " rybgpo";

// Three characters for the start piece: a colour letter, "?" for a random colour, "-" for
// an empty cell, otherwise the id.
std::string pieceText(std::int32_t piece) {
    // The special codes are tested before the colour range, and each result is padded on the left
    // to three characters: 2 gives "  y" and 61 gives " 61".
    if (piece == 0) {
        return "  ?";
    }
    if (piece == Cell::kEmptyPiece) {
        return "  -";
    }
    if (piece >= 1 && piece <= kColorCount) {
        return std::string("  ") + kColorLetters[piece];
    }
    std::ostringstream text;
    text << std::setw(3) << piece;
    return text.str();
}

// One character for the cell's shape, then the piece.
std::string cellText(const Cell& cell) {
    // A hole returns early, so its piece code is never shown. Both hole texts are five characters
    // wide, like the other cells.
    if (cell.isHole) {
        return cell.holePassable ? "  ..." : "  ###";
    }
    // One letter has to do, so a cell that is both source and drop exit shows as S.
    const char shape = cell.isSource ? 'S' : cell.isDropExit ? 'E' : ' ';
    return std::string(1, ' ') + shape + pieceText(cell.pieceCode);
}

std::string targetText(const Level::Target& target) {
    std::string text = std::to_string(target.id) + " " + std::string(candyFamilyName(target.id));
    if (target.id >= 1 && target.id <= kColorCount) {
        text += " (" + std::string(kColorNames[target.id]) + ")";
    }
    return text + " x " + std::to_string(target.count);
}

void printHeader(const Level& level, int type, std::ostream& out) {
    out << "level " << level.levelNumber << ": kind " << level.kind << " \""
        << levelKindLabel(level.kind) << "\"";
    // A negative type is treated as no type to compare, so only a real difference from the level's
    // own kind is pointed out.
    if (type >= 0 && type != level.kind) {
        out << " (levelsType.json says " << type << ")";
    }
    out << "\nmoves: " << level.moveCount << "\ncolours:";
    for (int c = 1; c <= kColorCount; ++c) {
        // Colour c is bit c - 1 of the mask, so a mask of 5 lists red and blue. The bounds are
        // running sums, and a colour's weight is the step between two of them: bounds 0, 3, 5 give
        // red 3 and yellow 2.
        if (((level.colorMask >> (c - 1)) & 1) != 0) {
            out << ' ' << kColorNames[c] << " (weight "
                << level.colorBounds[c] - level.colorBounds[c - 1] << ")";
        }
    }
    out << "\ntargets:";
    for (int k = 0; k < level.targetCount; ++k) {
        out << (k ? ", " : " ") << targetText(level.targets[k]);
    }
    out << (level.targetCount == 0 ? " none" : "") << "\nstar scores: " << level.starScores[0]
        << ' ' << level.starScores[1] << ' ' << level.starScores[2] << '\n';
    if (level.candySource != 0) {
        out << "candy source: " << level.candySource << " (one new candy in ten is a paw)\n";
    }
}

void printBoard(const Level& level, int b, std::ostream& out) {
    out << "\nboard " << b + 1 << " of " << level.boardCount << ": " << level.height[b]
        << " rows x " << level.width[b] << " columns";
    if (b > 0) {
        out << ", BoardDirection " << level.boardDirection[b];
    }
    out << "\n   ";
    for (int col = 0; col < level.width[b]; ++col) {
        out << std::setw(5) << col;
    }
    out << '\n';
    // Notes are held back until the grid is complete, since printing them at once would break up
    // its rows.
    std::ostringstream notes;
    for (int row = 0; row < level.height[b]; ++row) {
        out << std::setw(3) << row;
        for (int col = 0; col < level.width[b]; ++col) {
            const Cell* cell = level.cell(row, col, b);
            // A missing cell still takes five blanks, which keeps the columns to its right under
            // their numbers.
            out << (cell ? cellText(*cell) : std::string("     "));
            const std::string features = cellFeatures(level, row, col, b);
            if (!features.empty()) {
                notes << "  (" << row << ", " << col << "): " << features << '\n';
            }
        }
        out << '\n';
    }
    if (!notes.str().empty()) {
        out << "cells with more:\n" << notes.str();
    }
}

}  // namespace

int runLevelShow(const LevelCatalogueFiles& files, int levelNumber, std::ostream& out) {
    LevelManager& catalogue = *LevelManager::getInstance();
    catalogue.loadFrom(files.levels, files.types);
    // Levels are numbered from 1 for the user but indexed from 0, so level 26 is index 25.
    std::unique_ptr<Level> level = catalogue.getLevel(levelNumber - 1);
    if (!level) {
        out << catalogue.lastError() << '\n';
        return 1;
    }
    printHeader(*level, catalogue.getLevelType(levelNumber - 1), out);
    for (int b = 0; b < level->boardCount; ++b) {
        printBoard(*level, b, out);
    }
    out << "\nlegend: S source, E drop exit, ### hole, ... hole that pieces fall through,\n"
           "        r y b g p o colours, ? random colour, - empty, numbers are piece ids\n";
    return 0;
}
