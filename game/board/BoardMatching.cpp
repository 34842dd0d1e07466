// Match detection: the kernel of every cell and the group search from kernel cells.

#include <cstring>

#include "game/board/Board.h"
#include "game/board/MatchKernels.h"
#include "game/candies/CandySprite.h"

namespace {

// Same-colour cells counted from (row, col) outwards in one direction, not counting it.
std::int32_t runLength(const Board& board, std::int32_t row, std::int32_t col, std::int32_t dr,
                       std::int32_t dc, std::int32_t colour) {
    std::int32_t n = 0;
    for (std::int32_t r = row + dr, c = col + dc;
         board.isInside(r, c) && board.getMatchableColor(r, c) == colour; r += dr, c += dc) {
        ++n;
    }
    return n;
}

// The kernel flags of one cell, in the order a group takes its shape from them.
ConvertTo kernelConversion(std::int32_t row, std::int32_t col) {
    if (isRubicKernel[row][col]) {
        return ConvertTo::ToRubic;
    }
    if (isTBombKernel[row][col]) {
        return ConvertTo::ToLBomb;
    }
    if (isXBombKernel[row][col]) {
        return ConvertTo::ToTBomb;
    }
    if (isHLineKernel[row][col]) {
        return ConvertTo::ToHLine;
    }
    if (isVLineKernel[row][col]) {
        return ConvertTo::ToVLine;
    }
    if (isFlyKernel[row][col]) {
        return ConvertTo::ToFly;
    }
    return ConvertTo::ToNone;
}

// The kernel flags one cell raises.
struct KernelShape {
    bool rubic = false;
    bool tbomb = false;
    bool xbomb = false;
    bool hline = false;
    bool vline = false;
    bool fly = false;
    bool normal = false;

    bool any() const { return rubic || tbomb || xbomb || hline || vline || fly || normal; }
};

// Same-colour neighbours of a cell in a straight line upwards, downwards, left and right.
struct KernelArms {
    std::int32_t up;
    std::int32_t down;
    std::int32_t left;
    std::int32_t right;
};

// The kernels a cell of `colour` with these arms forms. `sameDiagonal(dr, dc)` tells whether
// the diagonal neighbour has the colour too (a 2 x 2 square makes a fly). Keys only ever
// form plain runs.
template <typename SameDiagonal>
KernelShape kernelShape(std::int32_t colour, KernelArms a, SameDiagonal&& sameDiagonal) {
    KernelShape k;
    const std::int32_t h = a.left + a.right;
    const std::int32_t v = a.up + a.down;
    if (colour == kKeyMatchColor) {
        k.normal = h >= 2 || v >= 2;
        return k;
    }
    k.rubic = (a.left >= 2 && a.right >= 2) || (a.up >= 2 && a.down >= 2);
    if (h >= 2) {
        if (v >= 2) {
            const bool shortArm = a.left == 1 || a.right == 1 || a.up == 1 || a.down == 1;
            k.xbomb = shortArm;
            k.tbomb = !shortArm;
        }
        k.vline = h >= 3;
        k.hline = v >= 3;
        k.normal = true;
    } else if (v >= 3) {
        k.hline = true;
        k.normal = true;
    } else if (v == 2) {
        k.normal = true;
    }
    k.fly = (a.up >= 1 && a.left >= 1 && sameDiagonal(-1, -1)) ||
            (a.up >= 1 && a.right >= 1 && sameDiagonal(-1, 1)) ||
            (a.down >= 1 && a.left >= 1 && sameDiagonal(1, -1)) ||
            (a.down >= 1 && a.right >= 1 && sameDiagonal(1, 1));
    return k;
}

// The matchable colour of every cell of a board (0 outside it) and, for each cell, how
// many cells of its colour follow it in each direction.
class MatchColourGrid {
public:
    explicit MatchColourGrid(const Board& board) : rows_(board.rows), cols_(board.cols) {
        for (std::int32_t r = 0; r < rows_; ++r) {
            for (std::int32_t c = 0; c < cols_; ++c) {
                colour_[r][c] = board.getMatchableColor(r, c);
            }
        }
    }

    bool sameColours(const std::int32_t (&other)[Board::kGrid][Board::kGrid]) const {
        return std::memcmp(colour_, other, sizeof(colour_)) == 0;
    }
    void copyColours(std::int32_t (&to)[Board::kGrid][Board::kGrid]) const {
        std::memcpy(to, colour_, sizeof(colour_));
    }

    std::int32_t at(std::int32_t r, std::int32_t c) const {
        return r >= 0 && r < rows_ && c >= 0 && c < cols_ ? colour_[r][c] : 0;
    }
    KernelArms arms(std::int32_t r, std::int32_t c) const { return arms_[r][c]; }

    // One pass from each side: a cell's arm is its neighbour's arm plus one when the
    // neighbour has the same (non-zero) colour.
    void countRuns() {
        for (std::int32_t r = 0; r < rows_; ++r) {
            for (std::int32_t c = 0; c < cols_; ++c) {
                arms_[r][c].up = same(r, c, r - 1, c) ? arms_[r - 1][c].up + 1 : 0;
                arms_[r][c].left = same(r, c, r, c - 1) ? arms_[r][c - 1].left + 1 : 0;
            }
        }
        for (std::int32_t r = rows_ - 1; r >= 0; --r) {
            for (std::int32_t c = cols_ - 1; c >= 0; --c) {
                arms_[r][c].down = same(r, c, r + 1, c) ? arms_[r + 1][c].down + 1 : 0;
                arms_[r][c].right = same(r, c, r, c + 1) ? arms_[r][c + 1].right + 1 : 0;
            }
        }
    }
    bool same(std::int32_t r, std::int32_t c, std::int32_t r2, std::int32_t c2) const {
        return colour_[r][c] != 0 && at(r2, c2) == colour_[r][c];
    }

private:
    std::int32_t rows_;
    std::int32_t cols_;
    std::int32_t colour_[Board::kGrid][Board::kGrid] = {};
    KernelArms arms_[Board::kGrid][Board::kGrid] = {};
};

}  // namespace

std::int32_t Board::getMatchableColor(std::int32_t row, std::int32_t col) const {
    const CandySprite* piece = getCandy(row, col);
    const Cell* cell = getCell(row, col);
    if (!piece || !cell) {
        return 0;
    }
    const std::int32_t id = idValue(piece->getType());
    // A locked piece keeps only the key's own rule: keys open doors whatever holds them.
    if (piece->isCovered() || cell->isFrozen) {
        return id == idValue(CandyAndTargetID::Key) ? kKeyMatchColor : 0;
    }
    return matchColor(id);
}

bool Board::isKernelMatching(std::int32_t row, std::int32_t col, bool& rubic, bool& tbomb,
                             bool& xbomb, bool& hline, bool& vline, bool& fly, bool& normal) {
    const std::int32_t colour = getMatchableColor(row, col);
    if (colour == 0) {
        return false;
    }
    const KernelArms arms{
        runLength(*this, row, col, -1, 0, colour), runLength(*this, row, col, 1, 0, colour),
        runLength(*this, row, col, 0, -1, colour), runLength(*this, row, col, 0, 1, colour)};
    const KernelShape shape = kernelShape(colour, arms, [&](std::int32_t dr, std::int32_t dc) {
        return isInside(row + dr, col + dc) && getMatchableColor(row + dr, col + dc) == colour;
    });
    if (colour == kKeyMatchColor) {
        normal = normal || shape.normal;
        return normal;
    }
    rubic = rubic || shape.rubic;
    tbomb = tbomb || shape.tbomb;
    xbomb = xbomb || shape.xbomb;
    hline = hline || shape.hline;
    vline = vline || shape.vline;
    fly = fly || shape.fly;
    normal = normal || shape.normal;
    return rubic || tbomb || xbomb || hline || vline || fly || normal;
}

// The same rule for every cell at once: the colours are read once and the four arms of
// each cell come from running counts, instead of walking the board from every cell.
// A settled board is looked at every frame, and its kernels depend on nothing but the
// colours: colours that gave no kernel last time give none again.
// The colours were read last with the same stamp only if nothing a colour depends on was
// written since: no piece moved, joined or left, none changed kind or cover, no cell froze or
// thawed. Then the quiet board is still quiet without reading a cell.
bool Board::composeMatchingKernel() {
    const QuietStamp stamp = currentQuietStamp();
    if (quietColoursValid_ && quietStamp_ == stamp) {
        clearAllKernels();  // cells off the board never hold a kernel
        return false;
    }
    MatchColourGrid colours(*this);
    quietStamp_ = stamp;
    if (quietColoursValid_ && colours.sameColours(quietColours_)) {
        clearAllKernels();
        return false;
    }
    colours.countRuns();
    bool any = false;
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t col = 0; col < cols; ++col) {
            const std::int32_t colour = colours.at(row, col);
            const KernelShape shape =
                colour == 0 ? KernelShape{}
                            : kernelShape(colour, colours.arms(row, col),
                                          [&](std::int32_t dr, std::int32_t dc) {
                                              return colours.at(row + dr, col + dc) == colour;
                                          });
            isRubicKernel[row][col] = shape.rubic;
            isTBombKernel[row][col] = shape.tbomb;
            isXBombKernel[row][col] = shape.xbomb;
            isHLineKernel[row][col] = shape.hline;
            isVLineKernel[row][col] = shape.vline;
            isFlyKernel[row][col] = shape.fly;
            isNormalKernel[row][col] = shape.normal;
            any = any || shape.any();
        }
    }
    quietColoursValid_ = !any;
    if (!any) {
        colours.copyColours(quietColours_);
    }
    return any;
}

Board::QuietStamp Board::currentQuietStamp() const {
    return {PieceCoord::generation(), matchLookGeneration(), rows, cols};
}

void Board::resetCheckPath() {
    std::memset(CheckPath, 0, sizeof(CheckPath));
}

void Board::findSamePath(std::int32_t row, std::int32_t col, CandyList* list) {
    const std::int32_t colour = getMatchableColor(row, col);
    if (colour == 0) {
        return;
    }
    // Only resting pieces join: one that is still falling or exploding belongs elsewhere.
    const auto joins = [&](std::int32_t r, std::int32_t c) {
        const CandySprite* piece = getCandy(r, c);
        return isInside(r, c) && !CheckPath[r][c] && piece && piece->state == CandyState::Idle &&
               getMatchableColor(r, c) == colour;
    };
    // Walking right in a loop keeps the recursion as deep as the group is tall, not wide.
    for (std::int32_t c = col; c < cols; ++c) {
        CandySprite* piece = getCandy(row, c);
        if (!piece || CheckPath[row][c] || (c != col && !joins(row, c))) {
            return;
        }
        list->add(piece);
        CheckPath[row][c] = true;
        if (joins(row - 1, c)) {
            findSamePath(row - 1, c, list);
        }
        if (joins(row + 1, c)) {
            findSamePath(row + 1, c, list);
        }
        if (joins(row, c - 1)) {
            findSamePath(row, c - 1, list);
        }
    }
}

void Board::removeUnnessaryItems(CandyList* list) {
    List<CandySprite*>& members = list->candies;
    for (std::int32_t i = members.count() - 1; i >= 1; --i) {
        const CandySprite* piece = members[i];
        if (!hasAnyKernel(piece->row, piece->col)) {
            members.removeAt(i);
        }
    }
}

void Board::resetKernelMatching(CandyList* list) {
    for (const CandySprite* piece : list->candies) {
        if (isInside(piece->row, piece->col)) {
            clearKernelCell(piece->row, piece->col);
        }
    }
}

std::int32_t Board::canBeBroken(IntVec2 pos, CandyList* list, bool, std::int32_t*) {
    if (!list || !isInside(pos.row, pos.col) || !getCandy(pos.row, pos.col)) {
        return 0;
    }
    const std::int32_t colour = getMatchableColor(pos.row, pos.col);
    if (colour == 0 || !hasAnyKernel(pos.row, pos.col)) {
        return 0;
    }
    resetCheckPath();
    findSamePath(pos.row, pos.col, list);
    removeUnnessaryItems(list);
    if (colour == kKeyMatchColor) {
        list->convertTo = ConvertTo::ToNone;
        list->reason = ExplosionReason::ByDefault;
        if (!isNormalKernel[pos.row][pos.col]) {
            list->candies.clear();  // keys only ever form plain runs
        }
        return list->candies.count();
    }
    list->convertTo = kernelConversion(pos.row, pos.col);
    if (list->convertTo != ConvertTo::ToNone) {
        list->reason = ExplosionReason::ByMatch;
    }
    return list->candies.count();
}
