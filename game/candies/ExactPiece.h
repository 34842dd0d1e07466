#pragma once

#include <type_traits>
#include <typeinfo>

#include "game/candies/CandySprite.h"

// The piece as a `T`, or null: what dynamic_cast answers, for a piece class no other class
// derives from. Comparing the dynamic type alone is far cheaper than a cast that searches
// the hierarchy, and the board's steps between moves ask it of every cell in every frame at
// rest, where nearly every cell holds a plain candy.
template <typename T>
T* exactPiece(CandySprite* piece) {
    static_assert(std::is_final_v<T>, "only a final class answers as dynamic_cast would");
    return piece && typeid(*piece) == typeid(T) ? static_cast<T*>(piece) : nullptr;
}
