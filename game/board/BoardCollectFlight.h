#pragma once

#include <functional>

#include "engine/core/Types.h"
#include "game/board/CandyAndTargetID.h"

namespace engine {
class Node;
}
class Board;
class Level;

// The pieces of a flight shared by the collectibles, the paws and the fox: a flying image
// in the board's first effect layer, timers that outlive the piece that started them, and
// the level target a collected item counts for.
namespace collectflight {

// The candy explosion effect of `kind` (animation kind 1) shown at `at` in the board's
// first effect layer with `scale`; a plain node when there is no such effect, so a flight
// still runs its course. `pooled` tells dropImage how to give it back.
engine::Node* addImage(Board& board, CandyAndTargetID kind, engine::Vec2 at, float scale,
                       bool& pooled);
// Takes an image of addImage away (back to the pool, or its reference dropped).
void dropImage(engine::Node* image, bool pooled);

// Runs `callback` `delay` seconds from now on a timer node in the board's first effect
// layer: the piece that asks may leave the board (and the scene) meanwhile.
void afterDelay(Board& board, float delay, std::function<void()> callback);

// Where collected items fly (the screen point near the bar's targets), in board space.
engine::Vec2 barPoint(const Board& board);

// The index of the last level target with `id`, or -1 when the level has none.
int lastTargetIndex(const Level& level, int id);

}  // namespace collectflight
