// The outline of the board: one border drawing per cell, by its outside neighbours.

#include "game/board/Board.h"
#include "game/board/BorderDrawing.h"
#include "game/board/Level.h"
#include "game/board/LevelKind.h"

namespace {

// Frames the playable area by giving each cell inside the board one drawing, chosen by which of
// its eight neighbours lie outside. setBorders walks the grid, asks boardBorderFlags for each
// cell's flags and hangs the finished drawing on borderLayer. The flags depend on the cells and
// the level, so both must be in place before the borders are set.
constexpr float kDrawingWidth = 86.0f;
constexpr float kDrawingHeight = 100.0f;

// A missing cell counts as outside just like a hole, so callers may ask one step past the grid.
bool isOutsideCell(const Board& board, std::int32_t row, std::int32_t col) {
    const Cell* cell = board.getCell(row, col);
    return !cell || cell->isHole;
}

}  // namespace

BorderFlags boardBorderFlags(const Board& board, std::int32_t row, std::int32_t col) {
    const Level* level = board.level;
    BorderFlags flags;
    // Clockwise from the upper left. The order must match the BorderFlags indices, which address
    // the same array below.
    constexpr std::int32_t kSteps[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1},
                                           {1, 1},   {1, 0},  {1, -1}, {0, -1}};
    for (std::int32_t i = 0; i < 8; ++i) {
        flags.outside[i] = isOutsideCell(board, row + kSteps[i][0], col + kSteps[i][1]);
    }
    // Stacked gold boards join without a border between them.
    const bool joined = level &&
                        level->kind == static_cast<std::int32_t>(LevelKind::CollectGolds) &&
                        level->boardCount > 1;
    // The corners copy the side flags, so a side border runs straight on into the next board: in
    // column 0 UpLeft stays set, while beside an ordinary left neighbour it is cleared.
    if (joined && row == 0) {
        flags.outside[BorderFlags::UpLeft] = flags.outside[BorderFlags::Left];
        flags.outside[BorderFlags::Up] = false;
        flags.outside[BorderFlags::UpRight] = flags.outside[BorderFlags::Right];
    }
    if (joined && row == board.rows - 1) {
        flags.outside[BorderFlags::DownRight] = flags.outside[BorderFlags::Right];
        flags.outside[BorderFlags::Down] = false;
        flags.outside[BorderFlags::DownLeft] = flags.outside[BorderFlags::Left];
    }
    return flags;
}

void Board::setBorders() {
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t col = 0; col < cols; ++col) {
            if (isOutsideCell(*this, row, col)) {
                continue;
            }
            engine::Node* drawing = createBorderDrawing(boardBorderFlags(*this, row, col));
            drawing->setPosition(getCellCenter(row, col));
            // Stretches the drawing to the cell on each axis separately; a cell 43 wide gives a
            // horizontal scale of 0.5.
            drawing->setScale(cellSize.width / kDrawingWidth, cellSize.height / kDrawingHeight);
            borderLayer->addChild(drawing);
        }
    }
}
