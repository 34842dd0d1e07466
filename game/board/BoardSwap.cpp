// Swap validation: whether a swap is allowed and which groups it queues.

#include <memory>

#include "game/board/Board.h"
#include "game/board/MatchKernels.h"
#include "game/board/SwapRules.h"
#include "game/candies/CandySprite.h"
#include "game/candies/RubicCandySprite.h"

namespace {

constexpr std::int32_t kKeyTargetType = 97;

// A cell a swap may use: present, not a hole, not blocked.
bool isOpenCell(const Cell* cell) {
    return cell && !cell->isHole && !cell->isBlocked();
}

}  // namespace

void Board::swapCandiesInternal(CandySprite* a, CandySprite* b) {
    const bool indexed = swapInCellIndex(a, b);
    std::swap(a->row, b->row);
    std::swap(a->col, b->col);
    if (indexed) {
        cellIndexGeneration_ = PieceCoord::generation();  // the index already shows the swap
    }
}

std::int32_t Board::canSwapCandies(const IntVec2& pos, Direction dir, CandySprite** other,
                                   bool commit, bool anchorFirst, std::int32_t*) {
    Cell* cellA = getCell(pos.row, pos.col);
    CandySprite* a = isOpenCell(cellA) ? getCandy(pos.row, pos.col) : nullptr;
    if (!a || !a->isMovable()) {
        return -1;
    }
    IntVec2 neighbour;
    if (!getNeighborPos(pos, dir, &neighbour) || neighbour == pos) {
        return -1;  // off the board, or no direction at all
    }
    Cell* cellB = getCell(neighbour.row, neighbour.col);
    if (!isOpenCell(cellB) || (tutorialActive && cellB->tutorialIndex <= 0)) {
        return -1;
    }
    CandySprite* b = getCandy(neighbour.row, neighbour.col);
    if (!b || !b->isMovable()) {
        return -1;
    }
    if (other) {
        *other = b;
    }
    const std::int32_t idA = idValue(a->getType());
    const std::int32_t idB = idValue(b->getType());
    if (specialClass(idA) != SpecialClass::None && specialClass(idB) != SpecialClass::None) {
        return a->isCovered() || b->isCovered() ? 0 : specialPairCode(idA, idB);
    }
    swapCandiesInternal(a, b);
    prepareKernelsForSwap(pos, neighbour);
    // B now stands in A's cell and A in B's.
    const std::int32_t m = swapGroup(pos, a, b, commit, anchorFirst);
    if (m > 0 && commit && cellB->isDropExit && isDropItem(idA)) {
        queueSingle(a, false);
    }
    const std::int32_t o = swapGroup(neighbour, b, a, commit, anchorFirst);
    if (o > 0 && commit && cellA->isDropExit && isDropItem(idB)) {
        queueSingle(b, false);
    }
    swapCandiesInternal(a, b);
    return m > 0 || o > 0 ? 1 : 0;
}

// A swap can only start groups in the two cells it filled: canBeBroken needs a kernel there.
// When neither has one, the kernels of the rest of the board cannot change the answer, so the
// whole-board pass is skipped and the two cells are cleared; every match pass composes all
// kernels afresh before it reads them.
void Board::prepareKernelsForSwap(const IntVec2& a, const IntVec2& b) {
    if (hasKernelAt(a) || hasKernelAt(b)) {
        composeMatchingKernel();
        return;
    }
    clearKernelCell(a.row, a.col);
    clearKernelCell(b.row, b.col);
}

bool Board::hasKernelAt(const IntVec2& at) {
    bool rubic = false, tbomb = false, xbomb = false, hline = false, vline = false, fly = false,
         normal = false;
    return isKernelMatching(at.row, at.col, rubic, tbomb, xbomb, hline, vline, fly, normal);
}

std::int32_t Board::swapGroup(const IntVec2& at, CandySprite* left, CandySprite* arrived,
                              bool commit, bool anchorFirst) {
    // Hints, shuffles and the move check try every pair without committing: their groups are
    // dropped at once, so one kept group serves them all.
    std::unique_ptr<CandyList> made;
    CandyList* group = &swapCheckGroup_;
    if (commit) {
        made = std::make_unique<CandyList>(8);
        group = made.get();
    } else {
        swapCheckGroup_.reset();
    }
    const std::int32_t members = canBeBroken(at, group);
    if (members > 0) {
        if (commit) {
            group->anchorIsFirst = anchorFirst;
            explosionGroups.add(made.release());
        }
        return members;
    }
    // `arrived` moved into `at`; `left` went the other way. A colour bomb that arrives
    // takes the colour of the piece it was swapped with.
    auto* bomb = dynamic_cast<RubicCandySprite*>(arrived);
    const std::int32_t partner = idValue(left->getType());
    if (!bomb || arrived->getType() != CandyAndTargetID::Rubic || !isColourBombPartner(partner) ||
        left->toothLayers >= 1 || left->wrapped >= 1) {
        return 0;
    }
    if (commit) {
        bomb->partnerType =
            toCandyId(partner == idValue(CandyAndTargetID::Key) ? kKeyTargetType : partner % 10);
        queueSingle(bomb, anchorFirst);
    }
    return 1;
}

void Board::queueSingle(CandySprite* piece, bool anchorFirst) {
    auto* group = new CandyList(8);
    group->anchorIsFirst = anchorFirst;
    group->add(piece);
    explosionGroups.add(group);
}
