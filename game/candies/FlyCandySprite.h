#pragma once

#include "game/candies/CandySprite.h"

// The flying special 51-56: it flies to a target cell chosen by the level's goal.
class FlyCandySprite : public CandySprite {
public:
    static FlyCandySprite* create();
    void updateImage() override;

protected:
    FlyCandySprite() = default;
    ~FlyCandySprite() override = default;
};
