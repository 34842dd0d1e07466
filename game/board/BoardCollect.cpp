// Collectibles on the board: drop items leaving through their exits, and the fox.
#include "game/board/Board.h"
#include "game/candies/CandySprite.h"

namespace {

bool isDropItem(const CandySprite* piece) {
    const std::int32_t kind = idValue(piece->getType());
    return kind >= 106 && kind <= 109;
}

}  // namespace

bool Board::processWithDropItem() {
    // Collecting takes the item out of `pieces`: walk a copy.
    const List<CandySprite*> standing = pieces;
    bool collected = false;
    for (CandySprite* piece : standing) {
        if (!isDropItem(piece) || piece->state == CandyState::Exploding) {
            continue;
        }
        const Cell* cell = piece->getCell();
        if (cell && cell->isDropExit && !cell->isBlocked() &&
            piece->explodeSelf(ExplosionReason::ByDefault, CandyAndTargetID::None)) {
            collected = true;
        }
    }
    return collected;
}

CandySprite* Board::getFox() const {
    // The last one in row-major order; a board has one fox, so the order only matters for a
    // level that breaks that rule.
    CandySprite* fox = nullptr;
    std::int32_t foxOrder = -1;
    for (CandySprite* piece : pieces) {
        const std::int32_t order = piece->row * kGrid + piece->col;
        if (piece->getType() == CandyAndTargetID::Fox && isInside(piece->row, piece->col) &&
            order > foxOrder) {
            fox = piece;
            foxOrder = order;
        }
    }
    return fox;
}
