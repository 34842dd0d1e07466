// Two specials swapped together. The dragged piece A and its partner B each get a code by
// family (A's codes are multiples of six, B's small), so their sum names the pair in
// either order; the pair's table row decides which piece performs the combined blast.
#include "game/board/Board.h"
#include "game/candies/CandySprite.h"
#include "game/candies/FlyCandySprite.h"
#include "game/candies/RubicCandySprite.h"

namespace {

using Reason = ExplosionReason;

enum class Family { Other, Fly, Line, LBomb, TBomb, Rubic };

Family familyOf(const CandySprite* piece) {
    const std::int32_t kind = idValue(piece->getType());
    if (kind == 91) {
        return Family::Rubic;
    }
    switch (kind / 10) {
        case 1:
        case 2:
            return kind % 10 >= 1 && kind % 10 <= 6 ? Family::Line : Family::Other;
        case 3:
            return Family::TBomb;
        case 4:
            return Family::LBomb;
        case 5:
            return Family::Fly;
        default:
            return Family::Other;
    }
}

// Codes of the moved piece: colour bomb 30, TBomb 24, LBomb 18, line 12, fly 6.
std::int32_t movedCode(Family family) {
    constexpr std::int32_t kCodes[] = {0, 6, 12, 18, 24, 30};
    return kCodes[static_cast<int>(family)];
}

// Codes of the partner: colour bomb 5, TBomb 4, LBomb 3, line 2, fly 1.
std::int32_t partnerCode(Family family) {
    return static_cast<std::int32_t>(family);
}

bool isVerticalLine(const CandySprite* piece) {
    return idValue(piece->getType()) / 10 == 2;
}

void explodeCellOf(CandySprite* piece, Reason reason) {
    if (Cell* cell = piece->getCell()) {
        cell->explode(reason, false, CandyAndTargetID::None);
    }
}

void fly(Board& board, CandySprite* piece, Reason carried) {
    if (FlyCandySprite* flyer = flyTakingOff(board, piece)) {
        flyer->explodeWithspecialCandies(carried);
    }
}

// A fly carries the other special away: the special only bursts in its cell, the fly's
// cell takes the hit on its overlays, and the fly drops the special's blast on its target.
void flyCarries(Board& board, CandySprite* flyer, CandySprite* special) {
    const Family family = familyOf(special);
    const bool line = family == Family::Line;
    explodeCellOf(special, line ? Reason::FlyCarriesLine : Reason::FlyCarriesBomb);
    if (Cell* cell = flyer->getCell()) {
        cell->onCandyExplosion(Reason::ByDefault);
    }
    Reason carried = Reason::SmallLBomb;
    if (line) {
        carried = isVerticalLine(special) ? Reason::VLine : Reason::HLine;
    } else if (family == Family::TBomb) {
        carried = Reason::XBomb;
    }
    fly(board, flyer, carried);
}

// The partner bursts first, then the performer's cell gets the combined reason.
void combine(CandySprite* performer, Reason reason, CandySprite* partner, Reason partnerReason) {
    explodeCellOf(partner, partnerReason);
    explodeCellOf(performer, reason);
}

void colourBombWith(CandySprite* bomb, const CandySprite* other) {
    if (auto* rubic = dynamic_cast<RubicCandySprite*>(bomb)) {
        rubic->partnerType = other->getType();
        rubic->explodeSelf(Reason::ByDefault, CandyAndTargetID::None);
    }
}

}  // namespace

// An anchored pair of swapped specials from the explosion queue: the pair is consumed here
// and its two pieces play their combined blast.
bool Board::explodeSpecialCandies(CandyList& pair) {
    if (pair.candies.count() != 2 || !pair.anchorIsFirst) {
        return false;
    }
    CandySprite* moved = pair.candies[0];
    CandySprite* partner = pair.candies[1];
    pair.candies.clear();
    if (moved && partner) {
        combineSwappedSpecials(moved, partner);
    }
    return true;
}

void Board::combineSwappedSpecials(CandySprite* a, CandySprite* b) {
    const Family fa = familyOf(a);
    const Family fb = familyOf(b);
    if (fa == Family::Fly && fb == Family::Fly) {
        explodeCellOf(b, Reason::FlyFlyPartner);
        fly(*this, a, Reason::FlyFly);
        return;
    }
    switch (movedCode(fa) + partnerCode(fb)) {
        case 8:
        case 9:
        case 10:
            flyCarries(*this, a, b);
            return;
        case 13:
        case 19:
        case 25:
            flyCarries(*this, b, a);
            return;
        case 14:
            combine(a, Reason::LineLine, b, Reason::LineLinePartner);
            return;
        case 15:
        case 20:
            combine(a, Reason::LineLBomb, b, Reason::LineLBombPartner);
            return;
        case 16:
        case 26:
            combine(a, Reason::LineTBomb, b, Reason::LineTBombPartner);
            return;
        case 21:
        case 22:
        case 27:
            combine(a, Reason::BombBomb, b, Reason::BombBombPartner);
            return;
        case 28:
            combine(a, Reason::TBombTBomb, b, Reason::TBombTBombPartner);
            return;
        case 11:
        case 17:
        case 23:
        case 29:
            colourBombWith(b, a);
            return;
        case 31:
        case 32:
        case 33:
        case 34:
            colourBombWith(a, b);
            return;
        case 35:
            if (auto* rubic = dynamic_cast<RubicCandySprite*>(a)) {
                rubic->explodeWithFiveCandy(b);
            }
            return;
        default:
            return;  // a special with a plain or other piece: the swap did it all
    }
}
