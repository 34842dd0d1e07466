/*
 * Keeps the score and target bookkeeping shared by the obstacles. The level's remaining count and
 * the sink's notice are separate steps, so a caller can lower the count on the hit and report the
 * arrival after a flight.
 */
#include "game/candies/ObstacleRules.h"

#include <algorithm>

#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/TargetSink.h"

namespace obstacle {

void addScore(Board* board, std::int32_t points) {
    if (TargetSink* bar = targetSinkOf(board)) {
        bar->addScore(points);
    }
    // Without a board the sink may still score, but there is no praise score to raise.
    if (board) {
        board->praiseScore += points;
    }
}

void lowerFirstTarget(Board* board) {
    if (!board || !board->level) {
        return;
    }
    std::int32_t& left = board->level->targetsLeft[0].count;
    left = std::max(0, left - 1);
}

void notifyTargetUsed(const Board* board, int index) {
    if (TargetSink* bar = targetSinkOf(board)) {
        bar->notifyUseTarget(index);
    }
}

engine::Vec2 targetPoint(const Board& board) {
    return board.content ? board.content->convertToNodeSpace(kTargetBarPoint) : kTargetBarPoint;
}

}  // namespace obstacle
