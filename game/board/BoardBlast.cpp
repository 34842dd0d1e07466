// Delayed delivery of blast explosions to cells, and chains of specials going off one
// after another.
#include <memory>

#include "engine/core/Actions.h"
#include "game/board/Board.h"
#include "game/candies/CandySprite.h"

namespace {

using Reason = ExplosionReason;

bool isChainSpecial(std::int32_t kind) {
    return kind == 91 || (kind >= 11 && kind <= 46);
}

// Every special of the board that may go off now, row by row.
void collectChainSpecials(const Board& board, CandyList& into) {
    for (std::int32_t r = 0; r < board.rows; ++r) {
        for (std::int32_t c = 0; c < board.cols; ++c) {
            CandySprite* piece = board.getCandy(r, c);
            const Cell* cell = board.getCell(r, c);
            if (piece && cell && !cell->isBlocked() && !piece->isCovered() &&
                isChainSpecial(idValue(piece->getType()))) {
                into.add(piece);
            }
        }
    }
}

// Members that went off or left the board (a dead or replaced piece is freed 2 s later;
// the chain looks again every interval, long before that) drop out.
void dropSpent(const Board& board, CandyList& list) {
    List<CandySprite*> kept(list.candies.capacity());
    for (CandySprite* piece : list.candies) {
        if (piece && board.isOnBoard(piece) && !piece->exploded) {
            kept.add(piece);
        }
    }
    list.candies = kept;
}

}  // namespace

void Board::notifyCandyExplodeStart(Cell* cell) {
    if (cell && cell->col >= 0 && cell->col < kGrid) {
        ++columnExplosions[cell->col];
    }
}

void Board::notifyCandyExplodeEnd(Cell* cell) {
    if (cell && cell->col >= 0 && cell->col < kGrid && columnExplosions[cell->col] > 0) {
        --columnExplosions[cell->col];
    }
}

void Board::deliverExplosion(Cell* cell, ExplosionReason reason, float delay, Work work) {
    if (!cell) {
        return;
    }
    notifyCandyExplodeStart(cell);
    BoardActivity::Ticket pending = beginWork(work);
    engine::Node* timer = engine::Node::create();
    effectLayer->addChild(timer);
    auto* deliver = engine::CallFunc::create([this, cell, reason, pending]() mutable {
        cell->explode(reason, false, CandyAndTargetID::None);
        notifyCandyExplodeEnd(cell);
        pending.done();
    });
    timer->runAction(engine::Sequence::create(engine::DelayTime::create(delay), deliver,
                                              engine::RemoveSelf::create()));
}

void Board::explodeBombingCandies(CandyList* list, float delay, float interval, bool collectAll) {
    auto chain = std::make_shared<CandyList>();
    if (collectAll) {
        collectChainSpecials(*this, *chain);
    } else if (list) {
        chain->candies = list->candies;
    }
    dropSpent(*this, *chain);
    if (chain->candies.empty()) {
        return;
    }
    // The chain is in flight until a look finds nothing left to set off.
    BoardActivity::Ticket going = beginWork(Work::Chain);
    engine::Node* timer = engine::Node::create();
    effectLayer->addChild(timer);
    auto* next = engine::CallFunc::create([this, chain, interval, collectAll, going]() mutable {
        explodeBombingCandies(chain.get(), 0, interval, collectAll);
        going.done();
    });
    timer->runAction(engine::Sequence::create(engine::DelayTime::create(delay + interval), next,
                                              engine::RemoveSelf::create()));
    const std::int32_t first = chain->candies.find([](const CandySprite* piece) {
        return piece->state == CandyState::Idle || piece->state == CandyState::Reserved;
    });
    if (first >= 0) {
        if (Cell* cell = chain->candies[first]->getCell()) {
            cell->explode(Reason::ByDefault, false, CandyAndTargetID::None);
        }
    }
}
