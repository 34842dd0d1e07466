/*
 * Holds the shared match tables with the helpers that reset and query them; CheckPath has the same
 * size, but no helper here touches it, so clearing the kernels leaves it as it was.
 */
#include "game/board/MatchKernels.h"

#include <cstring>
#include <initializer_list>

bool isRubicKernel[kKernelGrid][kKernelGrid];
bool isTBombKernel[kKernelGrid][kKernelGrid];
bool isXBombKernel[kKernelGrid][kKernelGrid];
bool isHLineKernel[kKernelGrid][kKernelGrid];
bool isVLineKernel[kKernelGrid][kKernelGrid];
bool isFlyKernel[kKernelGrid][kKernelGrid];
bool isNormalKernel[kKernelGrid][kKernelGrid];
bool CheckPath[kKernelGrid][kKernelGrid];

void clearAllKernels() {
    for (auto* table : {isRubicKernel, isTBombKernel, isXBombKernel, isHLineKernel, isVLineKernel,
                        isFlyKernel, isNormalKernel}) {
        // `table` is a pointer to the first row, so its own sizeof would not give the table's
        // size; the full 9 x 9 is spelled out.
        std::memset(table, 0, sizeof(bool) * kKernelGrid * kKernelGrid);
    }
}

// Indexes are not checked: both must be from 0 to 8.
void clearKernelCell(std::int32_t row, std::int32_t col) {
    isRubicKernel[row][col] = false;
    isTBombKernel[row][col] = false;
    isXBombKernel[row][col] = false;
    isHLineKernel[row][col] = false;
    isVLineKernel[row][col] = false;
    isFlyKernel[row][col] = false;
    isNormalKernel[row][col] = false;
}

bool hasAnyKernel(std::int32_t row, std::int32_t col) {
    return isRubicKernel[row][col] || isTBombKernel[row][col] || isXBombKernel[row][col] ||
           isHLineKernel[row][col] || isVLineKernel[row][col] || isFlyKernel[row][col] ||
           isNormalKernel[row][col];
}
