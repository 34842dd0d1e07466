// How a cell distributes the explosions delivered to it between its overlay stack, the
// cover of its piece and the piece itself.
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/board/ExplosionKinds.h"
#include "game/candies/CandySprite.h"
#include "game/candies/SnakeCandySprite.h"

namespace {

using Reason = ExplosionReason;

// The cast ignores null and pieces of another class, so callers may go by the kind number alone.
void flagSnakeHit(CandySprite* snake) {
    if (auto* s = dynamic_cast<SnakeCandySprite*>(snake)) {
        s->wasHit = true;
    }
}

// Kinds that neighbours' explosions reach in an unblocked, uncovered cell.
bool reactsToNeighbors(std::int32_t kind) {
    // In family terms: Block to Base (92-105), BombRotation (111) and Maker (112-118). Drop
    // (106-109) and Key (110), which lie between them, do not react.
    return (kind >= 92 && kind <= 105) || kind == 111 || (kind >= 112 && kind <= 118);
}

bool isOre(std::int32_t kind) {
    return kind == 102 || kind == 103;
}

}  // namespace

void Cell::explode(ExplosionReason reason, bool, CandyAndTargetID by) {
    if (isHole || !board) {
        return;
    }
    CandySprite* piece = board->getCandy(row, col);
    if (!piece) {
        // An empty cell can still carry overlays, and of all reasons a special and a cannon alone
        // reach them.
        if (reason == Reason::BySpecial || reason == Reason::ByCannon) {
            onCandyExplosion(reason);
        }
        return;
    }
    const auto value = static_cast<std::int32_t>(reason);
    // Both answers are taken before any hit, because a hit can remove the very layer or cover that
    // shielded the piece.
    const bool hitting = explosionkinds::isHittingKind(idValue(piece->getType()));
    const bool shielded = isBlocked() || piece->isCovered();
    switch (reason) {
        case Reason::ByDefault: {
            // The piece is kept even when the overlay refuses the hit: with frost or a seed on
            // top, hitTop answers false for a match and nothing changes.
            if (hasWire || isFrozen || hasSnake || hasSeed) {
                onCandyExplosion(Reason::ByDefault);
                return;
            }
            // A garden takes the hit in place of the piece.
            const std::int32_t gardenBefore = garden;
            // Jelly does not block, so in a cell without a garden it loses a layer here and the
            // piece explodes in the same call.
            onCandyExplosion(Reason::ByDefault);
            if (gardenBefore > 0) {
                return;
            }
            piece->explode(Reason::ByDefault, CandyAndTargetID::None);
            if (hitting) {
                piece->propagateToNeighbors();
            }
            return;
        }
        case Reason::ByNeighbor:
            onNeighborCandyExplosion(by);
            return;
        case Reason::BySpecial:
        case Reason::ByRubic:
            // The shield takes the hit in the piece's place, so the piece returns to Idle instead
            // of exploding. ByRubic is passed on as BySpecial, since onCandyExplosion does not
            // handle it.
            if (shielded) {
                onCandyExplosion(Reason::BySpecial);
                piece->state = CandyState::Idle;
                return;
            }
            if (hitting) {
                onCandyExplosion(Reason::BySpecial);
                if (reason == Reason::ByRubic) {
                    piece->propagateToNeighbors();
                }
            }
            piece->explode(Reason::BySpecial, CandyAndTargetID::None);
            return;
        case Reason::ByCannon:
            // Shielding is not asked about: the shot works through the stack and then hits the
            // piece itself.
            onCandyExplosion(Reason::ByCannon);
            piece->explodeSelf(Reason::ByCannon, CandyAndTargetID::None);
            return;
        default:
            // The stack is hit as BySpecial because onCandyExplosion answers false to these
            // reasons, while the piece receives the real one. Any other value not handled above
            // has no effect.
            if (value >= 16 && value <= 35) {
                if (hitting && !piece->isCovered()) {
                    onCandyExplosion(Reason::BySpecial);
                }
                piece->explode(reason, CandyAndTargetID::None);
            }
            return;
    }
}

namespace {

// A cannon shot clears the whole stack from the top down; a snake survives it and shields
// what lies beneath.
bool clearStackByCannon(Cell& cell) {
    // Each pass removes the top layer or stops at a snake, so the loop ends. The answer of
    // explodeSelf is not waited for: the layer goes either way.
    while (!cell.fixedPieces.empty()) {
        CandySprite* top = cell.fixedPieces[cell.fixedPieces.count() - 1];
        const std::int32_t kind = idValue(top->getType());
        if (kind == idValue(CandyAndTargetID::Snake)) {
            flagSnakeHit(top);
            break;
        }
        top->explodeSelf(Reason::ByCannon, CandyAndTargetID::None);
        cell.fixedPieces.removeAt(cell.fixedPieces.count() - 1);
        // The cell's fields mirror the stack and have to be cleared along with it, or isBlocked
        // would go on reporting a layer that is gone. Both strengths of jelly drop straight to 0.
        if (kind == 139 || kind == 140) {
            cell.jelly = 0;
        } else if (kind == 141) {
            cell.hasWire = false;
        } else if (kind == 134 || kind == 135) {
            cell.garden = 0;
        } else if (kind == 104) {
            cell.isFrozen = false;
        } else if (kind == 133) {
            cell.hasSeed = false;
        }
    }
    return true;
}

// Hits the top overlay with a special's strength. Two-strength kinds (135, 140) drop to
// their one-strength kind and stay; the others leave the stack when they answer true.
bool hitTop(Cell& cell, bool bySpecial) {
    // The stack must not be empty; onCandyExplosion checks that first.
    CandySprite* top = cell.fixedPieces[cell.fixedPieces.count() - 1];
    const std::int32_t kind = idValue(top->getType());
    bool popWhenDone = true;
    // A snake is only marked as hit. It stays on the stack, and the hit counts as taken.
    if (kind == 142) {
        flagSnakeHit(top);
        return true;
    }
    // With jelly 2 the top is kind 140: the first hit leaves jelly 1 and the layer in place, and
    // the second finds kind 139, brings jelly to 0 and lets the layer go. Jelly and chains give
    // way to a match as well as to a special.
    if (kind == 139 || kind == 140) {
        cell.jelly -= 1;
        popWhenDone = kind == 139;
    } else if (kind == 141) {
        cell.hasWire = false;
    } else if (bySpecial && kind == 104) {
        cell.isFrozen = false;
    } else if (bySpecial && (kind == 134 || kind == 135)) {
        cell.garden -= 1;
        popWhenDone = kind == 134;
    } else if (bySpecial && kind == 133) {
        cell.hasSeed = false;
    } else {
        // Frost, a garden or a seed under a match ends here, as does any kind not listed, with the
        // cell unchanged.
        return false;
    }
    // The layer is told BySpecial even when a match caused the hit, because the tests above have
    // already judged the strength.
    const bool took = top->explode(Reason::BySpecial, CandyAndTargetID::None);
    // A layer that died of the hit leaves the stack whatever its strength: a dead piece
    // left there would take the next hit after the factory has let it go.
    if (took && (popWhenDone || top->exploded)) {
        cell.fixedPieces.remove(top);
    }
    return took;
}

}  // namespace

// Foretells the outcome of a match without changing anything, so it has to stay in step with
// hitTop: a kind that starts or stops giving way to a match there needs the same change here.
bool Cell::yieldsToMatch() const {
    if (!hasWire && !isFrozen && !hasSnake && !hasSeed && garden == 0) {
        return true;
    }
    // Something blocks the cell but no overlay piece is there to take the hit.
    if (fixedPieces.empty()) {
        return false;
    }
    const CandySprite* top = fixedPieces[fixedPieces.count() - 1];
    const std::int32_t kind = idValue(top->getType());
    if (kind == idValue(CandyAndTargetID::Snake)) {
        const auto* snake = dynamic_cast<const SnakeCandySprite*>(top);
        return snake && !snake->wasHit;
    }
    // Jelly (both layers) and chains.
    return kind >= idValue(CandyAndTargetID::Jelly) && kind <= idValue(CandyAndTargetID::Wired);
}

bool Cell::onCandyExplosion(ExplosionReason reason) {
    if (reason == Reason::ByCannon) {
        return clearStackByCannon(*this);
    }
    // With no overlays left the hit passes to the piece's cover, if it has one. The piece itself
    // is not touched from here; exploding it is up to the caller.
    if (fixedPieces.empty()) {
        CandySprite* piece = board ? board->getCandy(row, col) : nullptr;
        if (piece && piece->isCovered() && piece->cover) {
            return piece->cover->explodeSelf(Reason::BySpecial, CandyAndTargetID::None);
        }
        return false;
    }
    if (reason == Reason::BySpecial) {
        return hitTop(*this, true);
    }
    if (reason == Reason::ByDefault) {
        return hitTop(*this, false);
    }
    return false;
}

void Cell::onNeighborCandyExplosion(CandyAndTargetID by) {
    CandySprite* piece = isHole || !board ? nullptr : board->getCandy(row, col);
    if (!piece) {
        return;
    }
    const std::int32_t kind = idValue(piece->getType());
    if (isBlocked()) {
        // In a blocked cell a neighbour's explosion matters just when the cell is frozen or holds
        // an ore. A plain candy in chains ignores it, whereas an ore in chains has them broken.
        if (isOre(kind) || isFrozen) {
            onCandyExplosion(Reason::BySpecial);
        }
        return;
    }
    // A cover absorbs the explosion, so the piece beneath can react only to a later one.
    if (piece->isCovered()) {
        if (piece->cover) {
            piece->cover->explode(Reason::BySpecial, CandyAndTargetID::None);
        }
        return;
    }
    if (reactsToNeighbors(kind)) {
        // This is the one path on which the neighbour's kind is handed on, letting the piece react
        // according to what exploded beside it.
        piece->explode(Reason::ByNeighbor, by);
    }
}
