#pragma once

#include <cstdint>

#include "engine/core/Types.h"
#include "game/base/List.h"

class Board;
class Cell;
class CandySprite;
class Level;
class SpawnManager;

// The feeder above one source cell. During a refill it makes one new piece for every cell
// that gravity reaches through the source; the pieces appear one cell above the source
// (hidden by the board's clipping) and fall in from there.
class CandySource {
public:
    static constexpr std::int32_t kReservedCapacity = 32;

    CandySource();

    void initWithCell(Cell* sourceCell, Board* owner, Level* owningLevel);

    // A new piece of the kind the level draws for this source, placed at the spawn point,
    // scaled to the board and added to it. Null when the factory makes nothing.
    CandySprite* spawnNewCandy();
    // spawnNewCandy, remembered as one of the pieces of the current refill.
    CandySprite* reserveCandy();
    // Starts a new refill: forgets the reserved pieces (they stay on the board).
    void resetForMove();

    List<CandySprite*> reserved{kReservedCapacity};
    Board* board = nullptr;
    Cell* cell = nullptr;
    Level* level = nullptr;
    SpawnManager* factory = nullptr;
    engine::Vec2 spawnPoint;
};
