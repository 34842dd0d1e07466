// The explosion queue and the scoring, anchoring and conversion of one group.
#include <memory>

#include "game/base/Math.h"
#include "game/board/Board.h"
#include "game/board/ExplosionKinds.h"
#include "game/board/TargetSink.h"
#include "game/candies/CandySprite.h"

namespace {

using Reason = ExplosionReason;

constexpr std::int32_t kSpecialPoints = 50;
constexpr std::int32_t kBasePoints = 50;
constexpr std::int32_t kPointsPerEarlierMember = 10;
constexpr std::int32_t kScorePerMember = 10;

bool isMatchLike(Reason reason) {
    return reason == Reason::ByDefault || reason == Reason::ByMatch;
}

// The anchor may become a special only when it is a plain, uncovered candy that is free
// to change.
bool qualifiesAsAnchor(const CandySprite* piece) {
    // A piece without a cell doesn't qualify, just like one on a blocked cell.
    const Cell* cell = piece->getCell();
    return explosionkinds::isPlain(idValue(piece->getType())) && !piece->isCovered() && cell &&
           !cell->isBlocked();
}

// The bonus goes into the label, and a result of 0 also tells chooseAnchor that the conversion
// makes no special.
std::int32_t conversionBonus(ConvertTo conversion) {
    switch (conversion) {
        case ConvertTo::ToFly:
        case ConvertTo::ToHLine:
        case ConvertTo::ToVLine:
            return 100;
        case ConvertTo::ToLBomb:
        case ConvertTo::ToTBomb:
            return 150;
        case ConvertTo::ToRubic:
            return 200;
        default:
            return 0;
    }
}

// The outline colour of a piece's label: covered and frozen pieces show no colour.
std::int32_t labelColour(const CandySprite* piece) {
    const std::int32_t kind = idValue(piece->getType());
    const Cell* cell = piece->getCell();
    if (piece->isCovered() || (cell && cell->isFrozen)) {
        return kind == idValue(CandyAndTargetID::Key) ? 7 : 0;
    }
    return matchColor(kind);
}

void addToScore(const Board* board, std::int32_t points) {
    if (TargetSink* bar = targetSinkOf(board)) {
        bar->addScore(points);
    }
}

// Keeps the order of the remaining members, because chooseAnchor prefers the one at index 0.
void dropNullMembers(CandyList& group) {
    List<CandySprite*> kept(group.candies.capacity());
    for (CandySprite* piece : group.candies) {
        if (piece) {
            kept.add(piece);
        }
    }
    group.candies = kept;
}

struct Anchor {
    std::int32_t index = 0;
    ConvertTo conversion = ConvertTo::ToNone;
    std::int32_t bonus = 0;
};

Anchor chooseAnchor(const CandyList& group) {
    Anchor anchor;
    const std::int32_t count = group.candies.count();
    // Such a group gets the default anchor: index 0, no conversion, no bonus.
    if (!isMatchLike(group.reason) || count < 3) {
        return anchor;
    }
    // At least one qualifying member must exist before the random pick below, which would
    // otherwise loop forever.
    const bool any =
        group.candies.find([](const CandySprite* piece) { return qualifiesAsAnchor(piece); }) >= 0;
    if (!any) {
        return anchor;
    }
    // With anchorIsFirst set, index 0 stays the anchor even when only another member qualifies.
    if (!group.anchorIsFirst && !qualifiesAsAnchor(group.candies[0])) {
        do {
            anchor.index = Math::random(count);
        } while (!qualifiesAsAnchor(group.candies[anchor.index]));
    }
    anchor.bonus = conversionBonus(group.convertTo);
    anchor.conversion = anchor.bonus > 0 ? group.convertTo : ConvertTo::ToNone;
    return anchor;
}

}  // namespace

bool Board::explodeCandies() {
    bool exploded = false;
    // The index moves on only past groups that aren't ready; after a removal the next group has
    // slid into place i.
    for (std::int32_t i = 0; i < explosionGroups.count();) {
        if (!explosionGroups[i]->isReady()) {
            ++i;
            continue;
        }
        // Out of the queue before it explodes: the groups it queues meanwhile are appended
        // behind it and seen by this walk.
        std::unique_ptr<CandyList> group(explosionGroups[i]);
        explosionGroups.removeAt(i);
        explodeCandyList(*group);
        exploded = true;
    }
    return exploded;
}

void Board::explodeCandyList(CandyList& group) {
    dropNullMembers(group);
    const std::int32_t count = group.candies.count();
    if (count == 0) {
        return;
    }
    // Read before lastGroupSize is overwritten, so the rate depends on the group before this one:
    // after a group of 4 each member is worth 10 * 4 + 50 = 90, while a special's blast pays a
    // flat 50.
    const std::int32_t perCandy = group.reason == Reason::BySpecial
                                      ? kSpecialPoints
                                      : kPointsPerEarlierMember * lastGroupSize + kBasePoints;
    lastGroupSize = count;
    // A pair led by its first member goes to explodeSpecialCandies instead, and none of the
    // scoring below runs for it.
    if (isMatchLike(group.reason) && count == 2 && group.anchorIsFirst) {
        explodeSpecialCandies(group);
        return;
    }
    const Anchor anchor = chooseAnchor(group);
    // Cell, position and colour are taken before the loop, so the label shows the anchor as it was
    // before any member exploded. Index 0 is valid here because empty groups have already
    // returned.
    const CandySprite* anchorPiece = group.candies[anchor.index];
    const IntVec2 anchorCell{anchorPiece->row, anchorPiece->col};
    const engine::Vec2 labelAt = anchorPiece->getPosition();
    const std::int32_t colour = labelColour(anchorPiece);
    std::int32_t label = anchor.bonus;
    for (CandySprite* member : group.candies) {
        if (explodeCandyByFunction(member, group.reason, anchor.conversion, anchorCell, 0, false)) {
            label += perCandy;
        }
    }
    // The score is counted apart from the label: 3 members add 30 points, while the label for 3
    // members at a rate of 90 shows 270 plus any conversion bonus. Without a target sink
    // addToScore drops the points, but praiseScore still grows.
    const std::int32_t points = lastGroupSize * kScorePerMember;
    addToScore(this, points);
    praiseScore += points;
    showScoreLabel(label, labelAt, colour);
}

// The result says only whether there was a piece to explode, and the caller adds its points to the
// label on true. The unnamed number is ignored.
bool Board::explodeCandyByFunction(CandySprite* piece, ExplosionReason reason, ConvertTo conversion,
                                   IntVec2 anchor, std::int32_t, bool flag) {
    if (!piece) {
        return false;
    }
    explodeCandy(piece, reason, conversion, anchor, flag);
    return true;
}

// Shorthand for explosions that leave no special behind: with ToNone the anchor is just filled in
// as (0, 0).
void Board::explodeCandy(CandySprite* piece, ExplosionReason reason, bool flag) {
    explodeCandy(piece, reason, ConvertTo::ToNone, IntVec2{0, 0}, flag);
}
