#pragma once

#include <cstdint>

// The match kernels of the board being examined, indexed [row][col]: which shapes of
// same-colour runs pass through each cell. A cell can be in several tables at once; a
// group started in a cell takes the first shape in the order rubic, tbomb, xbomb, hline,
// vline, fly, normal. Only one board resolves at a time, so the tables are shared.
inline constexpr std::int32_t kKernelGrid = 9;

// Five in a line with the cell in the middle.
extern bool isRubicKernel[kKernelGrid][kKernelGrid];
// Runs of three across and down meeting at the cell with no arm of exactly one (an L).
extern bool isTBombKernel[kKernelGrid][kKernelGrid];
// Runs of three across and down meeting at the cell with an arm of exactly one (T, cross).
extern bool isXBombKernel[kKernelGrid][kKernelGrid];
// A vertical run of four or more.
extern bool isHLineKernel[kKernelGrid][kKernelGrid];
// A horizontal run of four or more.
extern bool isVLineKernel[kKernelGrid][kKernelGrid];
// A corner of a 2 x 2 square.
extern bool isFlyKernel[kKernelGrid][kKernelGrid];
// A run of three or more.
extern bool isNormalKernel[kKernelGrid][kKernelGrid];
// Cells the group search has visited.
extern bool CheckPath[kKernelGrid][kKernelGrid];

// Clears all seven tables.
void clearAllKernels();
// Clears all seven flags of one cell (a cell serves in one group only).
void clearKernelCell(std::int32_t row, std::int32_t col);
// Whether the cell is in any kernel table.
bool hasAnyKernel(std::int32_t row, std::int32_t col);
