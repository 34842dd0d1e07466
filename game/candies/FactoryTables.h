#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Types.h"

// The lookups through which the factory turns kinds into effects and animations.

// The effect kind shown when a piece of `kind` explodes (candy explosion animation), or 0
// when the kind has none.
std::int32_t explosionEffectKind(std::int32_t kind);

// The file of a small looping animation type 1-9, empty otherwise.
std::string_view animationSpriteName(std::int32_t type);

// The outline colour of a score label by colour 0-7 (0 white, 1-6 the candy colours, 7 a
// key: no visible outline); white outside the table.
engine::Color4B scoreOutlineColour(std::int32_t colour);
