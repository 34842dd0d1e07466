#pragma once

#include "game/candies/CandySprite.h"

// A coloured collectible 61-66 that matches by colour and feeds the fox.
class PawCandySprite : public CandySprite {
public:
    static PawCandySprite* create();
    void updateImage() override;

protected:
    PawCandySprite() = default;
    ~PawCandySprite() override = default;
};
