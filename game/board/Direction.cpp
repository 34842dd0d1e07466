/*
 * Grid steps for the board: a position is moved first and tested against the board afterwards, so
 * a moved position can lie outside it.
 */
#include "game/board/Direction.h"

Direction opposite(Direction side) {
    switch (side) {
        case Direction::Up:
            return Direction::Down;
        case Direction::Down:
            return Direction::Up;
        case Direction::Left:
            return Direction::Right;
        case Direction::Right:
            return Direction::Left;
        default:
            return Direction::None;
    }
}

IntVec2 stepInDirection(const IntVec2& pos, Direction direction) {
    IntVec2 moved = pos;
    switch (direction) {
        case Direction::Up:
            --moved.row;
            break;
        case Direction::Left:
            --moved.col;
            break;
        case Direction::Down:
            ++moved.row;
            break;
        case Direction::Right:
            ++moved.col;
            break;
        default:
            break;
    }
    return moved;
}

bool isInsideBoard(const IntVec2& pos, std::int32_t rows, std::int32_t cols) {
    return pos.row >= 0 && pos.row < rows && pos.col >= 0 && pos.col < cols;
}

// With None the position stays put, and the answer then only says whether `pos` itself is on the
// board.
bool neighborPosition(const IntVec2& pos, Direction direction, std::int32_t rows, std::int32_t cols,
                      IntVec2* out) {
    const IntVec2 moved = stepInDirection(pos, direction);
    // Written even when the answer is false: Up from row 0 gives row -1, so check the answer
    // before using the position.
    if (out) {
        *out = moved;
    }
    return isInsideBoard(moved, rows, cols);
}
