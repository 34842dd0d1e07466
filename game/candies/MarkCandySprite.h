#pragma once

#include "game/base/List.h"
#include "game/candies/CandySprite.h"

// A mark (119-126) over several cells, revealed once every cell under it is clear.
class MarkCandySprite : public CandySprite {
public:
    static MarkCandySprite* create();
    // Revealed: the mark flies to the target bar and counts one unit of the first target.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;

    // The cells it covers, filled when the board is built.
    List<Cell*> cells{20};

private:
    void flyToTargetBar();

protected:
    MarkCandySprite() = default;
    ~MarkCandySprite() override = default;
};
