// The blast areas of the specials and the dispatch from a reason to its blast. A blast
// decides its cells and their delays up front and hands each cell a delayed BySpecial
// explosion, so a chain reaction spreads outwards from the centre as the player sees it.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/candies/CandySprite.h"

namespace {

using Reason = ExplosionReason;

constexpr float kLineStep = 0.04f;  // seconds per cell of distance for lines and diagonals
constexpr float kSquareDelay = 0.1f;
constexpr float kLargeBombStep = 0.1f;
constexpr float kLineBlock = 0.3f;
constexpr float kSmallBombBlock = 0.5f;
constexpr float kXBombBlock = 0.2f;

constexpr int kMatchBombSound = 45;
constexpr int kMatchBombAndBombSound = 46;
constexpr int kMatchLineSound = 52;

// The blasts are given a position but no piece, so one fixed id speaks for each family.
// shockCandies accepts 11 to 16 as horizontal and 21 to 26 as vertical, so the two line ids must
// stay inside those ranges.
constexpr std::int32_t kHLineKind = 11;
constexpr std::int32_t kVLineKind = 21;
constexpr std::int32_t kTBombKind = 31;
constexpr std::int32_t kLBombKind = 41;

// One planned hit: a cell borrowed from the board and the seconds to wait before it explodes.
struct BlastCell {
    Cell* cell;
    float delay;
};
using BlastCells = std::vector<BlastCell>;

// Straight-line distance in cells, so a diagonal neighbour counts as about 1.41 and is hit
// slightly later than a direct one at 1.
float distance(std::int32_t dr, std::int32_t dc) {
    return std::sqrt(float(dr * dr + dc * dc));
}

bool isOre(const CandySprite* piece) {
    // An empty cell yields kind 0, which is no ore, so an arm runs on across gaps.
    const std::int32_t kind = piece ? idValue(piece->getType()) : 0;
    return kind == 102 || kind == 103;
}

// One arm of a line: from the cell next to the centre towards (dr, dc) up to the edge.
// Ores stop the arm after they are hit, unless the line passes through them.
void collectArm(const Board& board, std::int32_t row, std::int32_t col, std::int32_t dr,
                std::int32_t dc, bool throughOres, BlastCells& into) {
    // Counting starts at d = 1, which leaves the centre out; addCentre supplies it when wanted.
    // From column 2 going right, column 3 gets 0.04 s and column 4 gets 0.08 s.
    for (std::int32_t r = row + dr, c = col + dc, d = 1; board.isInside(r, c);
         r += dr, c += dc, ++d) {
        into.push_back({board.getCell(r, c), kLineStep * float(d)});
        // Tested after the push, so the ore's own cell is still part of the blast and only the
        // cells behind it are spared.
        if (!throughOres && isOre(board.getCandy(r, c))) {
            return;
        }
    }
}

void collectRow(const Board& board, std::int32_t row, std::int32_t col, bool throughOres,
                BlastCells& into) {
    collectArm(board, row, col, 0, 1, throughOres, into);
    collectArm(board, row, col, 0, -1, throughOres, into);
}

void collectColumn(const Board& board, std::int32_t row, std::int32_t col, bool throughOres,
                   BlastCells& into) {
    collectArm(board, row, col, 1, 0, throughOres, into);
    collectArm(board, row, col, -1, 0, throughOres, into);
}

// Kept apart from the arms because a cross has four of them meeting here: the centre enters the
// list once, with no delay, however many arms were collected.
void addCentre(const Board& board, std::int32_t row, std::int32_t col, bool withCentre,
               BlastCells& into) {
    if (withCentre) {
        into.push_back({board.getCell(row, col), 0.0f});
    }
}

// The cells of the used grid in row-major order for which `inArea(dr, dc)` holds, with the
// delay `delayOf(dr, dc)`; the centre only when asked for.
template <typename InArea, typename DelayOf>
BlastCells collectArea(const Board& board, std::int32_t row, std::int32_t col, bool withCentre,
                       InArea inArea, DelayOf delayOf) {
    BlastCells cells;
    for (std::int32_t r = 0; r < board.rows; ++r) {
        for (std::int32_t c = 0; c < board.cols; ++c) {
            const std::int32_t dr = r - row;
            const std::int32_t dc = c - col;
            // inArea sees absolute offsets, so a shape is described for one quadrant and mirrored
            // to the others, while delayOf gets the signed ones. Walking only existing rows and
            // columns clips the shape at the board's edge.
            if ((dr == 0 && dc == 0 && !withCentre) || !inArea(std::abs(dr), std::abs(dc))) {
                continue;
            }
            cells.push_back({board.getCell(r, c), delayOf(dr, dc)});
        }
    }
    return cells;
}

// Runs on a finished list, so where an ore stops an arm is settled on the board as it stood before
// this blast delivered its first hit.
void deliverAll(Board& board, const BlastCells& cells) {
    for (const BlastCell& target : cells) {
        board.deliverExplosion(target.cell, Reason::BySpecial, target.delay);
    }
}

// Both lines of a cross; `throughOres` for the booster's cross.
void explodeCross(Board& board, std::int32_t row, std::int32_t col, bool withCentre,
                  bool throughOres) {
    // Row and column go into one list before anything is delivered, so a hit in the row cannot
    // change how far the column reaches. Unlike the single lines, a cross does not call
    // shockCandies.
    BlastCells cells;
    collectRow(board, row, col, throughOres, cells);
    collectColumn(board, row, col, throughOres, cells);
    addCentre(board, row, col, withCentre, cells);
    deliverAll(board, cells);
    board.showExplosionAnimation(row, col, Reason::HLine, toCandyId(kHLineKind));
    board.showExplosionAnimation(row, col, Reason::VLine, toCandyId(kVLineKind));
    SoundManager::playEffectSound(kMatchLineSound);
    // Both blocks close the row; the column stays open as the cross has always done.
    board.composeDropBlock(row, col, toCandyId(kHLineKind), kLineBlock);
    board.composeDropBlock(row, col, toCandyId(kHLineKind), kLineBlock);
}

}  // namespace

// Turns the reason a special explodes with into its blast. Several reasons share one: BombBomb and
// LargeBomb both give the large square, LineTBomb and TBombTBomb both give cross plus diagonals. A
// reason without a case does nothing.
void Board::explodeCandiesSpecially(std::int32_t row, std::int32_t col, ExplosionReason reason,
                                    bool withCentre) {
    switch (reason) {
        case Reason::HVLineBooster:
        case Reason::HVLine:
        case Reason::LineLine:
            explodeCandies_HVLIne(row, col, withCentre);
            return;
        case Reason::HLine:
            explodeCandies_HLine(row, col, withCentre);
            return;
        case Reason::VLine:
            explodeCandies_VLine(row, col, withCentre);
            return;
        case Reason::XBomb:
            explodeCandies_XBomb(row, col, withCentre);
            return;
        case Reason::SmallLBomb:
            explodeCandies_SmallLBomb(row, col, withCentre);
            return;
        case Reason::LineLBomb:
            // Takes no centre flag, because its later column and row waves include the centre
            // themselves.
            explodeCandies_LBombHVMixed(row, col);
            return;
        case Reason::LineTBomb:
        case Reason::TBombTBomb:
            explodeCandies_XBombHVMixed(row, col, withCentre);
            return;
        case Reason::BombBomb:
        case Reason::LargeBomb:
            explodeCandies_LargeBomb(row, col, withCentre);
            return;
        default:
            return;
    }
}

// Clears the row outwards from the piece. In a row of 8 with the blast at column 3, the left arm
// ends at column 0 after 0.12 s and the right arm at column 7 after 0.16 s, unless an ore stops it
// sooner. The ripple then sways idle pieces in the other rows.
void Board::explodeCandies_HLine(std::int32_t row, std::int32_t col, bool withCentre) {
    BlastCells cells;
    collectRow(*this, row, col, false, cells);
    addCentre(*this, row, col, withCentre, cells);
    deliverAll(*this, cells);
    showExplosionAnimation(row, col, Reason::HLine, toCandyId(kHLineKind));
    SoundManager::playEffectSound(kMatchLineSound);
    shockCandies(row, col, toCandyId(kHLineKind));
    composeDropBlock(row, col, toCandyId(kHLineKind), kLineBlock);
}

// The same steps as the horizontal line, turned by 90 degrees; the vertical id makes shockCandies
// sway the other columns up and down instead.
void Board::explodeCandies_VLine(std::int32_t row, std::int32_t col, bool withCentre) {
    BlastCells cells;
    collectColumn(*this, row, col, false, cells);
    addCentre(*this, row, col, withCentre, cells);
    deliverAll(*this, cells);
    showExplosionAnimation(row, col, Reason::VLine, toCandyId(kVLineKind));
    SoundManager::playEffectSound(kMatchLineSound);
    shockCandies(row, col, toCandyId(kVLineKind));
    composeDropBlock(row, col, toCandyId(kVLineKind), kLineBlock);
}

void Board::explodeCandies_HVLIne(std::int32_t row, std::int32_t col, bool withCentre) {
    explodeCross(*this, row, col, withCentre, false);
}

// Differs from the plain cross only in the last flag: ores are hit but do not end the arms, so all
// four reach the edge.
void Board::explodeCandies_HVLIne_ByBooster(std::int32_t row, std::int32_t col, bool withCentre) {
    explodeCross(*this, row, col, withCentre, true);
}

// Hits the 3 x 3 square around the cell, all at the same 0.1 s, the centre included if asked for.
// Without the centre that is 8 cells inside the board and 3 in a corner. Ores shield nothing here,
// as no arm is walked.
void Board::explodeCandies_SmallLBomb(std::int32_t row, std::int32_t col, bool withCentre) {
    deliverAll(*this, collectArea(
                          *this, row, col, withCentre,
                          [](std::int32_t dr, std::int32_t dc) { return dr <= 1 && dc <= 1; },
                          [](std::int32_t, std::int32_t) { return kSquareDelay; }));
    showExplosionAnimation(row, col, Reason::SmallLBomb, toCandyId(kLBombKind));
    SoundManager::playEffectSound(kMatchBombSound);
    composeDropBlock(row, col, toCandyId(kLBombKind), kSmallBombBlock);
}

// An offering base's fly brings the small bomb's square with it to where it lands.
void Board::explodeCandies_ByFireFly(std::int32_t row, std::int32_t col, bool withCentre) {
    explodeCandies_SmallLBomb(row, col, withCentre);
}

// Equal absolute offsets select both diagonals at once, right to the edges and past ores. A cell
// two steps out along a diagonal is 2.83 away and waits about 0.11 s.
void Board::explodeCandies_XBomb(std::int32_t row, std::int32_t col, bool withCentre) {
    deliverAll(
        *this,
        collectArea(
            *this, row, col, withCentre, [](std::int32_t dr, std::int32_t dc) { return dr == dc; },
            [](std::int32_t dr, std::int32_t dc) { return kLineStep * distance(dr, dc); }));
    showExplosionAnimation(row, col, Reason::XBomb, toCandyId(kTBombKind));
    SoundManager::playEffectSound(kMatchLineSound);
    composeDropBlock(row, col, toCandyId(kTBombKind), kXBombBlock);
}

// Hits the 5 x 5 square, up to 25 cells with the centre, as a round wave: a direct neighbour goes
// after 0.1 s, a far corner (2, 2) after about 0.28 s. The BombBomb animation serves both reasons
// that lead here.
void Board::explodeCandies_LargeBomb(std::int32_t row, std::int32_t col, bool withCentre) {
    deliverAll(*this, collectArea(
                          *this, row, col, withCentre,
                          [](std::int32_t dr, std::int32_t dc) { return dr <= 2 && dc <= 2; },
                          [](std::int32_t dr, std::int32_t dc) {
                              return kLargeBombStep * distance(dr, dc);
                          }));
    showExplosionAnimation(row, col, Reason::BombBomb, toCandyId(kLBombKind));
    SoundManager::playEffectSound(kMatchBombAndBombSound);
}

// The caller's centre flag is ignored. The cross takes the centre and the diagonals leave it out,
// so the two blasts together hit it exactly once.
void Board::explodeCandies_XBombHVMixed(std::int32_t row, std::int32_t col, bool) {
    explodeCandies_HVLIne(row, col, true);
    explodeCandies_XBomb(row, col, false);
}
