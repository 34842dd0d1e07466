/*
 * Creates the new pieces that enter the board through one source cell. Initialisation links the
 * source to its cell, board, level and factory; after that each spawn asks the level for a kind
 * and the factory for a piece, and reserving also records that piece until the next refill.
 */
#include "game/board/CandySource.h"

#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"
#include "game/candies/SpawnManager.h"

CandySource::CandySource() = default;

void CandySource::initWithCell(Cell* sourceCell, Board* owner, Level* owningLevel) {
    cell = sourceCell;
    board = owner;
    level = owningLevel;
    factory = SpawnManager::getInstance();
    // The spawn point is worked out once, so the board's origin and cell size must be set before
    // this call.
    if (cell && board) {
        // The centre of the cell one row above the source: rows grow downwards.
        spawnPoint = {board->origin.x + float(cell->col) * board->cellSize.width,
                      board->origin.y - float(cell->row - 1) * board->cellSize.height};
    }
}

CandySprite* CandySource::spawnNewCandy() {
    if (!board || !level || !factory) {
        return nullptr;
    }
    const CandyAndTargetID kind = level->generateNewDropCandy(*board);
    CandySprite* piece = factory->spawnCandySprite(kind, board, 0);
    if (!piece) {
        return nullptr;
    }
    piece->setPosition(spawnPoint);
    piece->setScale(board->pieceScale);
    board->addChildCandy(piece);
    return piece;
}

CandySprite* CandySource::reserveCandy() {
    CandySprite* piece = spawnNewCandy();
    if (piece) {
        reserved.add(piece);
    }
    return piece;
}

void CandySource::resetForMove() {
    reserved.clear();
}
