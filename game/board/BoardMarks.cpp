// Marks lie under the overlays of the cells they cover; once every one of those cells is
// clear the mark is revealed and flies to the target bar.
#include "game/board/Board.h"
#include "game/candies/MarkCandySprite.h"

namespace {

bool isClear(const Cell* cell) {
    return cell && !cell->hasWire && !cell->isFrozen && !cell->hasSnake && !cell->hasSeed &&
           cell->garden < 1 && cell->jelly < 1;
}

bool allClear(const MarkCandySprite& mark) {
    for (const Cell* cell : mark.cells) {
        if (!isClear(cell)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void Board::processWithMark() {
    std::int32_t i = 0;
    while (i < marks.count()) {
        auto* mark = dynamic_cast<MarkCandySprite*>(marks[i]);
        if (!mark || !allClear(*mark)) {
            ++i;
            continue;
        }
        for (Cell* cell : mark->cells) {
            cell->markType = 0;
        }
        mark->explodeSelf(ExplosionReason::ByDefault, CandyAndTargetID::None);
        marks.removeAt(i);
    }
}
