// New overlay pieces made between turns (spreading frost and seeds, a package freezing its
// piece) join a cell the way the overlays of the level file do when the board is built.
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/candies/CandySprite.h"
#include "game/candies/SpawnManager.h"

CandySprite* Board::addOverlayPiece(Cell& cell, CandyAndTargetID kind, engine::Node* layer) {
    CandySprite* piece = SpawnManager::getInstance()->spawnCandySprite(kind, this, 0);
    if (!piece || !layer) {
        return nullptr;
    }
    piece->setPosition(getCellCenter(cell.row, cell.col));
    piece->row = cell.row;
    piece->col = cell.col;
    piece->setScale(pieceScale);
    layer->addChild(piece);
    cell.addFixed(piece);
    return piece;
}
