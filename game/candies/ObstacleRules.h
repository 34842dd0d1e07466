#pragma once

#include <cstdint>

#include "engine/core/Types.h"

class Board;

// What the obstacle kinds share when they take a hit or leave the board: the silent
// score of a hit, the count of the level's first target and the flight of a collected
// piece to the target bar.
namespace obstacle {

// Points of one obstacle hit.
constexpr std::int32_t kHitScore = 50;
// Where collected pieces fly to: the first target of the bar, in design units.
constexpr engine::Vec2 kTargetBarPoint{369.0f, 1219.0f};

// Sound effect numbers of the obstacle sounds.
constexpr int kChainDestroySound = 13;
constexpr int kGooAppearSound = 17;
constexpr int kGooBombTransformSound = 20;
constexpr int kMarkClearedSound = 43;
constexpr int kSoilDestroySound = 61;
constexpr int kStoneCracksSound = 64;
// A block or pot breaking apart for good: the crumbling of the soil sound, so the last
// hit sounds different from the cracks before it.
constexpr int kStoneDestroySound = kSoilDestroySound;

// Adds `points` to the target sink's score (shown at once) and to the board's praise
// score, without a score label.
void addScore(Board* board, std::int32_t points = kHitScore);
// One unit of the level's first target is done: its remaining count drops by one, never
// below zero.
void lowerFirstTarget(Board* board);
// Tells the board's target sink that one unit of target `index` has arrived; a null board
// (a flight that may land after its board has gone) reports to the current sink.
void notifyTargetUsed(const Board* board, int index);
// The target bar point in the space of the board's content node.
engine::Vec2 targetPoint(const Board& board);

}  // namespace obstacle
