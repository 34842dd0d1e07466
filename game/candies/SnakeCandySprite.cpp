#include "game/candies/SnakeCandySprite.h"

#include "engine/core/Actions.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/candies/ObstacleRules.h"

namespace {

constexpr float kJumpTime = 0.5f;

}  // namespace

SnakeCandySprite* SnakeCandySprite::create() {
    auto* piece = new SnakeCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

// The cells' flags change at once, so the rules see the snake on its new cell from the
// start of the jump; its place in the overlay stacks changes when it lands.
void SnakeCandySprite::moveToOtherPlace() {
    wasHit = false;
    CandySprite* target = getRandomCandySprite();
    Cell* from = getCell();
    Cell* to = target ? target->getCell() : nullptr;
    if (!to || !from) {
        return;
    }
    from->hasSnake = false;
    to->hasSnake = true;
    obstacle::addScore(board);
    row = to->row;
    col = to->col;
    // Nothing resolves while it jumps: the cells' stacks change only when it lands. A jump
    // cut short releases its ticket as its action goes.
    BoardActivity::Ticket jumping = board->beginWork(Work::SnakeJump);
    auto* land = engine::CallFunc::create([this, from, to, jumping]() mutable {
        to->fixedPieces.add(this);
        from->fixedPieces.remove(this);
        jumping.done();
    });
    runAction(engine::Sequence::create(
        engine::MoveTo::create(kJumpTime, board->getCellCenter(to->row, to->col)), land));
}
