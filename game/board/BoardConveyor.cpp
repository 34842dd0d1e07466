// Conveyor types and the belts they form: found once when the board is built, in travel
// order, so the step between moves only has to walk each list.
#include "game/board/BoardConveyor.h"

#include <array>

#include "game/board/Board.h"

namespace conveyor {

namespace {

struct Sides {
    Direction from;
    Direction to;
};

// Indexed by type 1-12.
constexpr std::array<Sides, 13> kSides = {{
    {Direction::None, Direction::None},
    {Direction::Down, Direction::Right},  // 1 clockwise bend
    {Direction::Left, Direction::Down},   // 2
    {Direction::Up, Direction::Left},     // 3
    {Direction::Right, Direction::Up},    // 4
    {Direction::Right, Direction::Down},  // 5 counter-clockwise bend
    {Direction::Down, Direction::Left},   // 6
    {Direction::Left, Direction::Up},     // 7
    {Direction::Up, Direction::Right},    // 8
    {Direction::Right, Direction::Left},  // 9 straight, moving left
    {Direction::Down, Direction::Up},     // 10 moving up
    {Direction::Up, Direction::Down},     // 11 moving down
    {Direction::Left, Direction::Right},  // 12 moving right
}};

Sides sidesOf(std::int32_t type) {
    return type >= 1 && type < static_cast<std::int32_t>(kSides.size())
               ? kSides[static_cast<std::size_t>(type)]
               : kSides[0];
}

}  // namespace

Direction entrySide(std::int32_t type) {
    return sidesOf(type).from;
}

Direction exitSide(std::int32_t type) {
    return sidesOf(type).to;
}

bool accepts(std::int32_t type, Direction travel) {
    return travel != Direction::None && entrySide(type) == opposite(travel);
}

}  // namespace conveyor

namespace {

using Visited = std::array<std::array<bool, Board::kGrid>, Board::kGrid>;

Cell* neighbour(const Board& board, const Cell& cell, Direction side) {
    const IntVec2 at = stepInDirection({cell.row, cell.col}, side);
    return board.getCell(at.row, at.col);
}

bool& visitedAt(Visited& visited, const Cell& cell) {
    return visited[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.col)];
}

// The cell `cell` passes its pieces on to, or null at the end of its chain.
Cell* successor(const Board& board, const Cell& cell) {
    const Direction out = conveyor::exitSide(board.getCellCType(&cell));
    Cell* next = neighbour(board, cell, out);
    return next && conveyor::accepts(board.getCellCType(next), out) ? next : nullptr;
}

// The cell that passes its pieces on to `cell`, or null at the start of its chain.
Cell* predecessor(const Board& board, const Cell& cell) {
    const Direction in = conveyor::entrySide(board.getCellCType(&cell));
    Cell* before = neighbour(board, cell, in);
    if (!before || conveyor::exitSide(board.getCellCType(before)) != opposite(in)) {
        return nullptr;
    }
    return before;
}

// The chain through `start`: forward to its end (or round to `start` on a loop), then
// backward from `start` to the cell nothing feeds. A loop is closed by the forward walk,
// so it begins at `start`.
List<Cell*>* traceBelt(const Board& board, Cell& start, Visited& visited) {
    auto* belt = new List<Cell*>();
    for (Cell* c = &start; c && !c->isHole && !visitedAt(visited, *c); c = successor(board, *c)) {
        belt->add(c);
        visitedAt(visited, *c) = true;
    }
    belt->removeAt(0);
    visitedAt(visited, start) = false;
    for (Cell* c = &start; c && board.getCellCType(c) > 0 && !visitedAt(visited, *c);
         c = predecessor(board, *c)) {
        belt->insert(c, 0);
        visitedAt(visited, *c) = true;
    }
    return belt;
}

}  // namespace

void Board::composeConveyorList() {
    conveyors.deleteAll();
    Visited visited{};
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t col = 0; col < cols; ++col) {
            Cell* cell = getCell(row, col);
            if (!cell || getCellCType(cell) == 0 || visited[row][col]) {
                continue;
            }
            List<Cell*>* belt = traceBelt(*this, *cell, visited);
            if (belt->empty()) {
                delete belt;
            } else {
                conveyors.add(belt);
            }
        }
    }
}

engine::Vec2 Board::getNormalPosBeforeConveyorCell(Cell* cell) const {
    if (!cell || getCellCType(cell) == 0) {
        return {-1.0f, -1.0f};
    }
    // The cell behind the entry is the one a piece would come from were the belt longer;
    // it may lie outside the board, where the clipping hides the piece until it slides in.
    const Direction back = opposite(conveyor::exitSide(cell->conveyorType));
    const IntVec2 at = stepInDirection({cell->row, cell->col}, back);
    return getCellCenter(at.row, at.col);
}
