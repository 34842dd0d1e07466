#pragma once

#include <cstdint>

class CandySprite;

// The special kinds that combine when two of them are swapped.
enum class SpecialClass : std::int32_t { None, Line, Bomb, Rubic, Fly };

SpecialClass specialClass(std::int32_t id);

// The result code of swapping special `a` onto special `b` (2-17), 0 when either is not a
// special.
std::int32_t specialPairCode(std::int32_t a, std::int32_t b);

// The kinds a colour bomb takes as its target when swapped with them: plain candies, paws
// and keys.
bool isColourBombPartner(std::int32_t id);

bool isDropItem(std::int32_t id);
