// Points to cells, cells to neighbours and directions.

#include <cstdlib>

#include "game/board/Board.h"

bool Board::getInBoardPos(engine::Vec2 point, IntVec2* out) const {
    // Truncation towards zero: a point up to 1.5 cells above the top row still maps to it.
    const auto row = static_cast<std::int32_t>((origin.y - point.y) / cellSize.height + 0.5f);
    const auto col = static_cast<std::int32_t>((point.x - origin.x) / cellSize.width + 0.5f);
    if (out) {
        *out = {row, col};
    }
    return isInside(row, col);
}

Cell* Board::getTouchCell(float x, float y) const {
    IntVec2 pos;
    if (!getInBoardPos({x, y}, &pos)) {
        return nullptr;
    }
    Cell* cell = getCell(pos.row, pos.col);
    return cell && !cell->isHole ? cell : nullptr;
}

bool Board::getNeighborPos(const IntVec2& pos, Direction dir, IntVec2* out) const {
    return neighborPosition(pos, dir, rows, cols, out);
}

Direction Board::getDirection(const Cell* from, const Cell* to) const {
    if (!from || !to || !from->isNeighbor(to)) {
        return Direction::None;
    }
    if (to->row < from->row) {
        return Direction::Up;
    }
    if (to->row > from->row) {
        return Direction::Down;
    }
    return to->col < from->col ? Direction::Left : Direction::Right;
}

Direction Board::getDirection(engine::Vec2 delta) const {
    const auto ix = static_cast<std::int32_t>(delta.x);
    const auto iy = static_cast<std::int32_t>(delta.y);
    // An exact diagonal counts as vertical; y grows upwards, so Up is the row above.
    if (std::abs(iy) >= std::abs(ix)) {
        return delta.y > 0 ? Direction::Up : delta.y < 0 ? Direction::Down : Direction::None;
    }
    return delta.x > 0 ? Direction::Right : delta.x < 0 ? Direction::Left : Direction::None;
}
