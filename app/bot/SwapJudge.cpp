#include "app/bot/SwapJudge.h"

#include <set>

#include "game/board/Board.h"
#include "game/board/CandyList.h"
#include "game/board/Cell.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"

namespace bot {
namespace {

// What each thing is worth to the judge. A special is worth what it will clear later, a
// target piece what it brings the level nearer its end.
constexpr double kMember = 3;
constexpr double kTargetColour = 12;
constexpr double kCellCover = 9;     // jelly, chains, frost, snake, seed, garden on a member
constexpr double kPieceCover = 7;    // package or holder around a member
constexpr double kNeighbourHit = 6;  // an obstacle or active piece next to a member
constexpr double kGoldOre = 14;
constexpr double kCollectible = 30;  // a paw for the fox, a key for the key target
constexpr double kLine = 26;
constexpr double kBomb = 34;
constexpr double kFly = 30;
constexpr double kColourBomb = 70;
constexpr double kSpecialPair = 90;
constexpr double kDropStep = 16;
constexpr double kDropOut = 60;
constexpr double kDepth = 0.4;  // per row from the top: cascades start low

bool hasTarget(const Level& level, std::int32_t id) {
    for (int t = 0; t < level.targetCount; ++t) {
        if (level.targetsLeft[t].id == id && level.targetsLeft[t].count > 0) {
            return true;
        }
    }
    return false;
}

bool isDrop(std::int32_t id) {
    return id >= 106 && id <= 109;
}

// Pieces a match next to them hits: blocks, pots, ore, frozen pieces, bases, makers,
// rotating bombs.
bool takesNeighbourHits(std::int32_t id) {
    return (id >= 92 && id <= 105) || (id >= 111 && id <= 118);
}

double convertValue(ConvertTo convert) {
    switch (convert) {
        case ConvertTo::ToHLine:
        case ConvertTo::ToVLine:
            return kLine;
        case ConvertTo::ToLBomb:
        case ConvertTo::ToTBomb:
            return kBomb;
        case ConvertTo::ToFly:
            return kFly;
        case ConvertTo::ToRubic:
            return kColourBomb;
        default:
            return 0;
    }
}

double memberValue(const Board& board, const CandySprite& piece) {
    const Level& level = *board.level;
    const std::int32_t id = idValue(piece.getType());
    double value = kMember;
    if (id % 10 >= 1 && id % 10 <= 6 && id < 70 && hasTarget(level, id % 10)) {
        value += kTargetColour;
    }
    if ((id >= 61 && id <= 66) || (id == 110 && hasTarget(level, 147))) {
        value += kCollectible;
    }
    if (const Cell* cell = board.getCell(piece.row, piece.col)) {
        const int covers = (cell->jelly > 0) + cell->hasWire + cell->isFrozen + cell->hasSnake +
                           cell->hasSeed + (cell->garden > 0);
        value += kCellCover * covers;
    }
    value += piece.isCovered() ? kPieceCover : 0;
    return value + kDepth * piece.row;
}

// The obstacle pieces next to the group, each once.
double neighbourValue(Board& board, const CandyList& group) {
    std::set<const CandySprite*> hit;
    const Level& level = *board.level;
    double value = 0;
    for (const CandySprite* member : group.candies) {
        for (const Direction dir :
             {Direction::Up, Direction::Left, Direction::Down, Direction::Right}) {
            IntVec2 next;
            if (!board.getNeighborPos({member->row, member->col}, dir, &next)) {
                continue;
            }
            const CandySprite* piece = board.getCandy(next.row, next.col);
            if (!piece || !hit.insert(piece).second) {
                continue;
            }
            const std::int32_t id = idValue(piece->getType());
            if (id == 103 && hasTarget(level, 144)) {
                value += kGoldOre;
            } else if (takesNeighbourHits(id)) {
                value += kNeighbourHit;
            }
        }
    }
    return value;
}

double groupValue(Board& board, const IntVec2& at) {
    CandyList group(8);
    if (board.canBeBroken(at, &group) <= 0) {
        return 0;
    }
    double value = convertValue(group.convertTo) + neighbourValue(board, group);
    for (const CandySprite* member : group.candies) {
        value += memberValue(board, *member);
    }
    return value;
}

// A drop item moved down, or onto an exit, is worth it even without a match.
double dropValue(Board& board, const CandySprite& piece, const IntVec2& to, int rowsDown) {
    if (!isDrop(idValue(piece.getType())) || rowsDown <= 0) {
        return 0;
    }
    const Cell* cell = board.getCell(to.row, to.col);
    return cell && cell->isDropExit ? kDropOut : kDropStep;
}

double specialValue(std::int32_t id) {
    if ((id >= 11 && id <= 16) || (id >= 21 && id <= 26)) {
        return kLine;
    }
    if (id >= 31 && id <= 46) {
        return kBomb;
    }
    if (id >= 51 && id <= 56) {
        return kFly;
    }
    return id == 91 ? kColourBomb : 0;
}

}  // namespace

double hitValue(Board& board, const IntVec2& at) {
    const Cell* cell = board.getCell(at.row, at.col);
    const CandySprite* piece = cell && !cell->isHole ? board.getCandy(at.row, at.col) : nullptr;
    if (!piece || !board.level) {
        return 0;
    }
    const std::int32_t id = idValue(piece->getType());
    if (id == 103 && hasTarget(*board.level, 144)) {
        return kGoldOre;
    }
    if (takesNeighbourHits(id)) {
        return kNeighbourHit;
    }
    if (isDrop(id)) {
        return 0;
    }
    return memberValue(board, *piece) + specialValue(id);
}

double judgeSwap(Board& board, const Swap& swap) {
    const IntVec2 to = stepInDirection(swap.from, swap.dir);
    CandySprite* a = board.getCandy(swap.from.row, swap.from.col);
    CandySprite* b = board.getCandy(to.row, to.col);
    if (!a || !b || !board.level) {
        return 0;
    }
    CandySprite* other = nullptr;
    const std::int32_t code = board.canSwapCandies(swap.from, swap.dir, &other, false, false);
    if (code >= 2) {
        return kSpecialPair + code;  // two specials fired together
    }
    const std::int32_t down = to.row - swap.from.row;
    double value = dropValue(board, *a, to, down) + dropValue(board, *b, swap.from, -down);
    if (a->getType() == CandyAndTargetID::Rubic || b->getType() == CandyAndTargetID::Rubic) {
        value += kColourBomb;
    }
    // The same tentative swap the board makes to answer canSwapCandies, judged group by
    // group, then undone.
    board.swapCandiesInternal(a, b);
    board.composeMatchingKernel();
    value += groupValue(board, swap.from) + groupValue(board, to);
    board.swapCandiesInternal(a, b);
    board.composeMatchingKernel();
    return value;
}

}  // namespace bot
