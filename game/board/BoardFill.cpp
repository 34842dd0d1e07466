// The start position: borders, then one piece per cell without ready-made threes.

#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"
#include "game/candies/SpawnManager.h"

namespace {

constexpr std::int32_t kHolderLayers = 3;

bool isLargePieceCode(std::int32_t code) {
    return code == idValue(CandyAndTargetID::LargeDesDoor) ||
           code == idValue(CandyAndTargetID::LargeSrcDoor) ||
           code == idValue(CandyAndTargetID::BombRotation);
}

// The match colour of the piece on (row, col), 0 for none or outside.
std::int32_t colourAt(const Board& board, std::int32_t row, std::int32_t col) {
    const CandySprite* piece = board.getCandy(row, col);
    return piece ? matchColor(idValue(piece->getType())) : 0;
}

// The colour two cells away when both cells in that direction share it: a third of that
// colour here would be a ready-made three.
std::int32_t pairColour(const Board& board, std::int32_t row, std::int32_t col, std::int32_t dr,
                        std::int32_t dc) {
    const std::int32_t near = colourAt(board, row + dr, col + dc);
    const std::int32_t far = colourAt(board, row + 2 * dr, col + 2 * dc);
    return near != 0 && near == far ? far : 0;
}

}  // namespace

bool Board::isCoveredByLargePiece(std::int32_t row, std::int32_t col) const {
    const auto large = [this](std::int32_t r, std::int32_t c) {
        const Cell* cell = getCell(r, c);
        return cell && isLargePieceCode(cell->pieceCode);
    };
    return large(row - 1, col) || large(row, col - 1) || large(row - 1, col - 1);
}

void Board::initFill() {
    setBorders();
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t col = 0; col < cols; ++col) {
            Cell* cell = grid[row][col];
            if (!cell || cell->isHole || isCoveredByLargePiece(row, col) ||
                cell->pieceCode == Cell::kEmptyPiece) {
                continue;
            }
            std::int32_t id = cell->pieceCode;
            if (id == 0) {
                id = level->generateNewColor(pairColour(*this, row, col, -1, 0),
                                             pairColour(*this, row, col, 0, -1), 0);
            }
            CandySprite* piece = addNewCandy(row, col, toCandyId(id), cell->cannonOrientation);
            if (cell->inPackage) {
                piece->wrapped = 1;
                addCover(piece, CandyAndTargetID::Package);
            }
            if (cell->inHolder) {
                piece->toothLayers = kHolderLayers;
                addCover(piece, toCandyId(idValue(CandyAndTargetID::Tooth) + 2));
            }
        }
    }
    updateGoldImage();
}

void Board::addCover(CandySprite* piece, CandyAndTargetID kind) {
    CandySprite* cover = SpawnManager::getInstance()->spawnCandySprite(kind, this, 0);
    cover->setPosition({cellSize.width / 2, cellSize.height / 2});
    cover->owner = piece;
    piece->cover = cover;
    piece->addChild(cover);
}

// The large doors and the ways have their rules in BoardDoor.cpp and BoardWay.cpp.
