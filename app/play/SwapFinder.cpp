/*
 * Asks the board which swaps it would take, whether it is ready for one, and where a drag for it
 * starts and ends. Both swap lists come from one scan that differs only in how it treats a
 * tutorial. The scan asks about swaps without first checking for rest, which is boardAtRest's
 * part.
 */
#include "app/play/SwapFinder.h"

#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/candies/CandySprite.h"

namespace vellomar::app {

namespace {

std::vector<Swap> swapsFrom(Board& board, bool touchableOnly) {
    std::vector<Swap> swaps;
    for (std::int32_t r = 0; r < board.rows; ++r) {
        for (std::int32_t c = 0; c < board.cols; ++c) {
            const Cell* cell = board.getCell(r, c);
            if (touchableOnly && board.tutorialActive && (!cell || cell->tutorialIndex <= 0)) {
                continue;  // the tutorial lets a person touch only its own cells
            }
            // Two directions cover each pair once: (2,3) with (2,4) is found as Right from (2,3),
            // and looking Left as well would list it again.
            for (const Direction dir : {Direction::Right, Direction::Down}) {
                CandySprite* other = nullptr;
                if (board.canSwapCandies({r, c}, dir, &other, false, false) > 0) {
                    swaps.push_back({{r, c}, dir});
                }
            }
        }
    }
    return swaps;
}

}  // namespace

std::vector<Swap> allowedSwaps(Board& board) {
    return swapsFrom(board, true);
}

std::vector<Swap> possibleSwaps(Board& board) {
    return swapsFrom(board, false);
}

bool boardAtRest(const Board& board) {
    if (board.getTurnState() != Board::StatePlay || !board.isAtRest()) {
        return false;
    }
    // A piece may still run an action, so the board's own answer is not enough here.
    for (const CandySprite* piece : board.pieces) {
        if (piece->getNumberOfRunningActions() > 0) {
            return false;
        }
    }
    return true;
}

std::pair<engine::Vec2, engine::Vec2> swapDrag(const Board& board, const Swap& swap) {
    // Cell centres are converted through the content node, so its position and scale are counted
    // in.
    const IntVec2 to = stepInDirection(swap.from, swap.dir);
    return {board.content->convertToWorldSpace(board.getCellCenter(swap.from.row, swap.from.col)),
            board.content->convertToWorldSpace(board.getCellCenter(to.row, to.col))};
}

const char* directionName(Direction dir) {
    switch (dir) {
        case Direction::Up:
            return "up";
        case Direction::Left:
            return "left";
        case Direction::Down:
            return "down";
        case Direction::Right:
            return "right";
        default:
            return "none";
    }
}

}  // namespace vellomar::app
