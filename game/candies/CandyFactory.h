#pragma once

#include <cstdint>

class CandySprite;

// A new piece object of the class that stands for `kind` (autoreleased, not initialised):
// every kind family has its class, and every value without one (0, the unassigned units
// of the coloured decades, values beyond the pieces) makes a plain CandySprite.
CandySprite* createCandyForKind(std::int32_t kind);
