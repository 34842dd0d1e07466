// The match pass over a settled board: groups from the strongest kernels first.

#include <cstring>

#include "game/board/Board.h"
#include "game/board/MatchKernels.h"

namespace {

using KernelTable = bool (*)[kKernelGrid];

// The six sweeps in order; the fourth takes both line tables.
struct Sweep {
    KernelTable first;
    KernelTable second;
};

void clearAllKernels() {
    for (KernelTable table : {isRubicKernel, isTBombKernel, isXBombKernel, isHLineKernel,
                              isVLineKernel, isFlyKernel, isNormalKernel}) {
        std::memset(table, 0, sizeof(bool) * kKernelGrid * kKernelGrid);
    }
}

}  // namespace

bool Board::onAfterDrop() {
    clearAllKernels();
    resetCheckPath();
    composeMatchingKernel();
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
                    explodeCandyList(group);
                    exploded = true;
                }
            }
        }
    }
    return exploded;
}
