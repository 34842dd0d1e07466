#pragma once

#include "game/board/List.h"
#include "game/candies/CandySprite.h"

// A mark (119-126) over several cells, revealed once every cell under it is clear.
class MarkCandySprite : public CandySprite {
public:
    static MarkCandySprite* create();

    // The cells it covers, filled when the board is built.
    List<Cell*> cells{20};

protected:
    MarkCandySprite() = default;
    ~MarkCandySprite() override = default;
};
