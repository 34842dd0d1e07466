#pragma once

#include "engine/core/Types.h"

namespace engine {
class Node;
}

class Board;
class CandySprite;

// Pieces that are themselves a level target (candies of a colour, an obstacle kind) count
// when they are destroyed: the level's remaining count drops at once, so the end check
// sees it, and a copy of the piece flies to the target bar, which ticks the target off
// when it lands.
//
// Kinds with a collection rule of their own (drop items, keys, gold, treasures, marks)
// count there and not here.
namespace TargetCollection {

// Where collected items fly: this screen point, near the targets of the bar.
constexpr engine::Vec2 kBarPoint{369.0f, 1219.0f};
constexpr float kFlightSeconds = 0.8f;

// Counts `piece` when its kind is one of the level's targets with something left; call it
// before the piece leaves its layer. Answers whether it counted.
bool collectPiece(CandySprite& piece);

// The level target index a piece of `kind` counts for on `board`, or -1.
int targetIndexFor(const Board& board, int kind);

// Flies `copy` from `from` (board space) to the bar point in the board's first effect
// layer, along the gold curve or straight, over `seconds`; then the bar is told that target
// `index` was used and the copy goes.
void flyToBar(Board& board, engine::Node* copy, engine::Vec2 from, int index, float seconds,
              bool goldCurve);

}  // namespace TargetCollection
