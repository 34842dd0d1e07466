// The match pass over a settled board: groups from the strongest kernels first.

#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/board/MatchKernels.h"
#include "game/candies/CandySprite.h"

namespace {

using KernelTable = bool (*)[kKernelGrid];

// A group whose every piece stands where a match cannot reach it (a garden, a seed) would
// explode nothing, score again and be found again on every frame: the board would never
// settle.
bool changesTheBoard(const Board& board, const CandyList& group) {
    for (const CandySprite* member : group.candies) {
        const Cell* cell = member ? board.getCell(member->row, member->col) : nullptr;
        if (cell && cell->yieldsToMatch()) {
            return true;
        }
    }
    return false;
}

// The six sweeps in order; the fourth takes both line tables.
struct Sweep {
    KernelTable first;
    KernelTable second;
};

}  // namespace

bool Board::onAfterDrop() {
    clearAllKernels();
    resetCheckPath();
    if (!composeMatchingKernel()) {
        return false;  // the common case: a settled board without a match
    }
    const Sweep sweeps[] = {{isRubicKernel, nullptr}, {isXBombKernel, nullptr},
                            {isTBombKernel, nullptr}, {isHLineKernel, isVLineKernel},
                            {isFlyKernel, nullptr},   {isNormalKernel, nullptr}};
    bool exploded = false;
    for (const Sweep& sweep : sweeps) {
        for (std::int32_t row = 0; row < rows; ++row) {
            for (std::int32_t col = 0; col < cols; ++col) {
                // Flags are read now: a group found earlier has cleared its cells.
                const bool flagged =
                    sweep.first[row][col] || (sweep.second && sweep.second[row][col]);
                if (!flagged || !getCandy(row, col)) {
                    continue;
                }
                CandyList group(8);
                if (canBeBroken({row, col}, &group) > 0) {
                    resetKernelMatching(&group);
                    if (changesTheBoard(*this, group)) {
                        explodeCandyList(group);
                        exploded = true;
                    }
                }
            }
        }
    }
    return exploded;
}
