// The search for a possible move: the first allowed swap in reading order. It serves both
// the idle hint and the no-move check that decides on a shuffle.
#include <array>

#include "game/board/Board.h"
#include "game/board/SwapRules.h"
#include "game/candies/CandySprite.h"

namespace {

// For one cell an upward swap is preferred, then left, down and right.
constexpr std::array<Direction, 4> kHintDirections = {Direction::Up, Direction::Left,
                                                      Direction::Down, Direction::Right};

// What the search reads of each cell, read once per search: finding the piece of a cell
// walks the board's piece list, and every tentative swap re-reads the whole board, so a
// board without a move would otherwise cost several milliseconds.
struct CellView {
    CandySprite* piece = nullptr;
    std::int32_t id = 0;
    std::int32_t colour = 0;  // the colour it matches under, 0 for none
};
using BoardView = std::array<std::array<CellView, Board::kGrid>, Board::kGrid>;

BoardView viewOf(const Board& board) {
    BoardView view{};
    for (std::int32_t r = 0; r < board.rows; ++r) {
        for (std::int32_t c = 0; c < board.cols; ++c) {
            CellView& cell = view[r][c];
            cell.piece = board.getCell(r, c) ? board.getCandy(r, c) : nullptr;
            cell.id = cell.piece ? idValue(cell.piece->getType()) : 0;
            cell.colour = cell.piece ? board.getMatchableColor(r, c) : 0;
        }
    }
    return view;
}

const CellView& at(const BoardView& view, const IntVec2& pos) {
    return view[pos.row][pos.col];
}

// The board's matchable colours as they would be with the pieces of `a` and `b` swapped.
class SwappedColours {
public:
    SwappedColours(const Board& board, const BoardView& view, IntVec2 a, IntVec2 b)
        : board_(board), view_(view), a_(a), b_(b) {}

    std::int32_t at(std::int32_t row, std::int32_t col) const {
        if (!board_.isInside(row, col)) {
            return 0;
        }
        const IntVec2 pos{row, col};
        const IntVec2 from = pos == a_ ? b_ : pos == b_ ? a_ : pos;
        return view_[from.row][from.col].colour;
    }

    std::int32_t run(IntVec2 pos, std::int32_t dr, std::int32_t dc, std::int32_t colour) const {
        std::int32_t n = 0;
        while (at(pos.row + (n + 1) * dr, pos.col + (n + 1) * dc) == colour) {
            ++n;
        }
        return n;
    }

    // A run of three or a same-colour square through `pos`: what any group there needs.
    bool couldMatch(IntVec2 pos) const {
        const std::int32_t colour = at(pos.row, pos.col);
        if (colour == 0) {
            return false;
        }
        if (run(pos, 0, -1, colour) + run(pos, 0, 1, colour) >= 2 ||
            run(pos, -1, 0, colour) + run(pos, 1, 0, colour) >= 2) {
            return true;
        }
        for (const std::int32_t dr : {-1, 1}) {
            for (const std::int32_t dc : {-1, 1}) {
                if (at(pos.row + dr, pos.col) == colour && at(pos.row, pos.col + dc) == colour &&
                    at(pos.row + dr, pos.col + dc) == colour) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    const Board& board_;
    const BoardView& view_;
    IntVec2 a_;
    IntVec2 b_;
};

// A quick test that never turns away a swap the full check would allow: the full check
// (a tentative swap and the match kernels of the whole board) runs only for swaps that
// pass it. Specials and the colour bomb always go to the full check.
bool worthChecking(const Board& board, const BoardView& view, const IntVec2& a, const IntVec2& b) {
    const CellView& pa = at(view, a);
    const CellView& pb = at(view, b);
    if (!pa.piece || !pb.piece) {
        return false;
    }
    const std::int32_t bomb = idValue(CandyAndTargetID::Rubic);
    if (pa.id == bomb || pb.id == bomb ||
        (specialClass(pa.id) != SpecialClass::None && specialClass(pb.id) != SpecialClass::None)) {
        return true;
    }
    const SwappedColours swapped(board, view, a, b);
    return swapped.couldMatch(a) || swapped.couldMatch(b);
}

}  // namespace

bool Board::canBeShowHint() {
    const BoardView view = viewOf(*this);
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            CandySprite* piece = view[r][c].piece;
            if (!piece) {
                continue;
            }
            for (const Direction dir : kHintDirections) {
                IntVec2 next;
                if (!getNeighborPos({r, c}, dir, &next) ||
                    !worthChecking(*this, view, {r, c}, next)) {
                    continue;
                }
                CandySprite* other = nullptr;
                // Code 1 makes a group, 2-17 combine two specials; 0 and -1 are no move.
                if (canSwapCandies({r, c}, dir, &other, false, false) > 0) {
                    hintPiece = piece;
                    hintTarget = other;
                    return true;
                }
            }
        }
    }
    return false;
}
