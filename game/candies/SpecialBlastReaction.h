#pragma once

#include "game/board/ExplosionReason.h"

class CandySprite;

// What a line or bomb special does when its explosion reaches it: it dies, and unless the
// reason is a partner's or a plain neighbour's, its blast goes off around its cell —
// `ownBlast` for an ordinary hit, the combination's own area for a combination reason.
// Answers true (the piece is gone in every case).
bool explodeWithOwnBlast(CandySprite& piece, ExplosionReason reason, ExplosionReason ownBlast);
