/*
 * Turns the two numbers a level stores for a square into the cell's fields, and answers simple
 * questions about adjacency and blocking. Each number is split into decimal digit fields by the
 * cellcode helpers.
 */
#include "game/board/Cell.h"

#include <cstdlib>

#include "game/board/CellCode.h"

Cell::Cell() = default;

void Cell::initWithValue(std::int32_t row_, std::int32_t col_, std::int32_t cellCode,
                         std::int32_t pieceCode_) {
    row = row_;
    col = col_;
    decodeCellCode(cellCode);
    decodePieceCode(pieceCode_);
}

void Cell::decodeCellCode(std::int32_t code) {
    using namespace cellcode;
    const std::int32_t units = shape(code);
    isHole = units == HolePassable || units == HoleBlocking;
    holePassable = units == HolePassable;
    isSource = units == Source || units == SourceAlt;
    isDropExit = units == DropExit;
    // The member of the same name hides the helper function, hence the qualifier.
    portalEntry = cellcode::portalEntry(code);
    portalExit = cellcode::portalExit(code);
    conveyorType = conveyor(code);
    wayType = way(code);
    markType = mark(code);
    const std::int32_t tutorialValue = tutorial(code);
    // Values 1 and 2 do not count as tutorial cells; 3 gives index 0, 4 gives index 1.
    isTutorialCell = tutorialValue >= kFirstTutorialValue;
    tutorialIndex = isTutorialCell ? tutorialValue - kFirstTutorialValue : 0;
}

void Cell::decodePieceCode(std::int32_t code) {
    using namespace cellcode;
    pieceCode = piece(code);

    const std::int32_t t = overlays(code);
    // A snake excludes the three bit flags, which then keep their initial false. Below 8 the bits
    // combine: 5 means chains and holder.
    if (t >= kSnakeThreshold) {
        hasSnake = true;
    } else {
        hasWire = (t & kChainsBit) != 0;
        inPackage = (t & kPackageBit) != 0;
        inHolder = (t & kHolderBit) != 0;
    }

    // Digits 6 and 7 each carry two independent fields: the variant (digit % 3) and a
    // flag for 3 and above, so 4 is frost over jelly 1 and a seed over garden 1.
    const std::int32_t d6 = jellyDigit(code);
    // Naming 1 and 2 explicitly turns the negative remainder of a negative code into 0.
    jelly = d6 % 3 == 1 || d6 % 3 == 2 ? d6 % 3 : 0;
    isFrozen = d6 >= 3;

    const std::int32_t d7 = gardenDigit(code);
    garden = d7 % 3 == 1 || d7 % 3 == 2 ? d7 % 3 : 0;
    hasSeed = d7 >= 3;

    cannonOrientation = orientation(code);
}

bool Cell::isNeighbor(const Cell* other) const {
    if (!other) {
        return false;
    }
    return std::abs(row - other->row) + std::abs(col - other->col) == 1;
}

// Jelly, a holder and a package do not block.
bool Cell::isBlocked() const {
    return hasWire || isFrozen || hasSnake || hasSeed || garden > 0;
}
