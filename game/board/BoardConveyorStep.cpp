// The belt step after every move: everything lying on a belt cell, the piece and the
// overlays of the cell, moves one cell along; what leaves the last cell of an open belt
// re-enters at its first cell.
#include <cstddef>
#include <vector>

#include "engine/core/Actions.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/BoardConveyor.h"
#include "game/candies/CandySprite.h"

namespace {

constexpr int kBeltSound = 14;
constexpr float kStartDelay = 0.2f;
constexpr float kSlideSeconds = 0.2f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kGoldRefreshDelay = 0.4f;
// From the start of the step to the end of every piece's move.
constexpr float kMotionSeconds = kStartDelay + kSlideSeconds + kSettleSeconds;

// One move from cell `from` to cell `to` of a belt.
struct Hop {
    Cell* from = nullptr;
    Cell* to = nullptr;
    CandySprite* piece = nullptr;
    bool reentry() const { return !from->isNeighbor(to); }
};

// The motion every traveller of a hop runs: the piece and the overlays alike. A re-entering
// traveller disappears, jumps behind the first cell and slides in from there.
engine::FiniteTimeAction* hopMotion(const Board& board, const Hop& hop) {
    Cell* to = hop.to;
    auto* slide = engine::EaseBounceOut::create(
        engine::MoveTo::create(kSlideSeconds, board.getCellCenter(to->row, to->col)));
    if (!hop.reentry()) {
        return engine::Sequence::create(engine::DelayTime::create(kStartDelay), slide,
                                        engine::DelayTime::create(kSettleSeconds));
    }
    return engine::Sequence::create(engine::DelayTime::create(kStartDelay), engine::Hide::create(),
                                    engine::Place::create(board.getNormalPosBeforeConveyorCell(to)),
                                    engine::Show::create(), slide,
                                    engine::DelayTime::create(kSettleSeconds));
}

// The piece keeps its old cell while it moves, so the lookups of the other hops of the
// same step still find it where it stood; it takes its new cell when it arrives.
void movePiece(Board& board, const Hop& hop) {
    CandySprite* piece = hop.piece;
    piece->state = CandyState::Busy;
    piece->stopAllActions();
    Cell* to = hop.to;
    const bool reentry = hop.reentry();
    auto* arrive = engine::CallFunc::create([&board, piece, to, reentry] {
        piece->row = to->row;
        piece->col = to->col;
        piece->state = CandyState::Idle;
        board.setWork(Work::Conveyor, false);
        if (reentry) {
            board.updateGoldImage();
        }
    });
    piece->runAction(engine::Sequence::create(hopMotion(board, hop), arrive));
}

// Overlays belong to the cell they lie on, so they take their new cell at once.
void moveOverlays(Board& board, const Hop& hop) {
    for (CandySprite* overlay : hop.from->fixedPieces) {
        overlay->row = hop.to->row;
        overlay->col = hop.to->col;
        overlay->stopAllActions();
        overlay->runAction(hopMotion(board, hop));
    }
}

// The overlay flags of a cell follow the overlay pieces it now holds.
void setOverlayFlags(Cell& cell) {
    cell.jelly = 0;
    cell.hasWire = false;
    cell.isFrozen = false;
    cell.hasSnake = false;
    cell.hasSeed = false;
    cell.garden = 0;
    const std::int32_t garden = idValue(CandyAndTargetID::Garden);
    const std::int32_t jelly = idValue(CandyAndTargetID::Jelly);
    for (const CandySprite* overlay : cell.fixedPieces) {
        const std::int32_t kind = idValue(overlay->getType());
        cell.isFrozen = cell.isFrozen || kind == idValue(CandyAndTargetID::Frozen);
        cell.hasSeed = cell.hasSeed || kind == idValue(CandyAndTargetID::Seed);
        cell.hasWire = cell.hasWire || kind == idValue(CandyAndTargetID::Wired);
        cell.hasSnake = cell.hasSnake || kind == idValue(CandyAndTargetID::Snake);
        if (kind == garden || kind == garden + 1) {
            cell.garden = kind - garden + 1;
        }
        if (kind == jelly || kind == jelly + 1) {
            cell.jelly = kind - jelly + 1;
        }
    }
}

// Each cell receives the overlays of the cell before it: rotating the lists by one, the
// first cell taking the last one's.
void passOverlayLists(List<Cell*>& belt) {
    for (std::int32_t j = belt.count() - 1; j > 0; --j) {
        belt[j]->fixedPieces.swap(belt[j - 1]->fixedPieces);
    }
    for (Cell* cell : belt) {
        setOverlayFlags(*cell);
    }
}

// A 2 x 2 piece stands on four cells and cannot travel with one of them; it stays.
CandySprite* travellingPiece(const Board& board, const Cell& cell) {
    CandySprite* piece = board.getCandy(cell.row, cell.col);
    return piece && !piece->isLarge ? piece : nullptr;
}

// A piece moves only into a cell that is free once the step is done: empty, or left by its
// own piece. A 2 x 2 piece over a belt stays, and so does every piece queued behind one that
// stays, so no cell ever holds two pieces.
void holdBlockedPieces(const Board& board, std::vector<Hop>& hops) {
    bool held = true;
    while (held) {
        held = false;
        for (std::size_t j = 0; j < hops.size(); ++j) {
            Hop& hop = hops[j];
            const Hop& next = hops[(j + 1) % hops.size()];
            const CandySprite* occupant = board.getCandy(hop.to->row, hop.to->col);
            if (hop.piece && occupant && occupant != next.piece) {
                hop.piece = nullptr;
                held = true;
            }
        }
    }
}

void startBeltTimer(Board& board) {
    engine::Node* timer = engine::Node::create();
    board.effectLayer->addChild(timer);
    timer->runAction(engine::Sequence::create(
        engine::DelayTime::create(kStartDelay),
        engine::CallFunc::create([] { SoundManager::playEffectSound(kBeltSound); }),
        engine::DelayTime::create(kGoldRefreshDelay),
        engine::CallFunc::create([&board] { board.updateGoldImage(); }),
        engine::RemoveSelf::create()));
}

// Only the end of a piece's move returns the board to play; a step that moved no piece
// (every belt cell empty) does so itself once the overlays have arrived.
void releaseWhenNothingMoved(Board& board) {
    engine::Node* timer = engine::Node::create();
    board.effectLayer->addChild(timer);
    timer->runAction(engine::Sequence::create(
        engine::DelayTime::create(kMotionSeconds),
        engine::CallFunc::create([&board] { board.setWork(Work::Conveyor, false); }),
        engine::RemoveSelf::create()));
}

// A 2 x 2 piece on a belt cannot travel with one of its cells, and the piece behind it
// would be pushed into a cell the large piece still covers: the whole belt is jammed.
bool isJammed(const Board& board, const List<Cell*>& belt) {
    for (const Cell* cell : belt) {
        const CandySprite* piece = board.getCandy(cell->row, cell->col);
        if (piece && piece->isLarge) {
            return true;
        }
    }
    return false;
}

// Moves one belt; answers how many pieces started moving.
std::size_t stepBelt(Board& board, List<Cell*>& belt) {
    if (isJammed(board, belt)) {
        return 0;
    }
    startBeltTimer(board);
    board.setWork(Work::Conveyor, true);
    // Every piece is found before any moves, so each travels exactly one cell.
    std::vector<Hop> hops;
    for (std::int32_t j = 0; j < belt.count(); ++j) {
        Cell* from = belt[j];
        Cell* to = belt[(j + 1) % belt.count()];
        hops.push_back({from, to, travellingPiece(board, *from)});
    }
    holdBlockedPieces(board, hops);
    std::size_t moved = 0;
    for (const Hop& hop : hops) {
        if (hop.piece) {
            movePiece(board, hop);
            ++moved;
        }
        moveOverlays(board, hop);
    }
    passOverlayLists(belt);
    return moved;
}

}  // namespace

bool Board::processWithConveyor() {
    if (conveyorStepDone) {
        return false;
    }
    conveyorStepDone = true;
    // A step with nothing to act on costs the player no frame of waiting.
    if (conveyors.empty()) {
        return false;
    }
    std::size_t moved = 0;
    for (List<Cell*>* belt : conveyors) {
        moved += stepBelt(*this, *belt);
    }
    if (moved == 0) {
        releaseWhenNothingMoved(*this);
    }
    return true;
}
