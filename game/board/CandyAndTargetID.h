#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The identifier of a piece kind (0-143) or of a target-only kind (144-147), stored and
// passed as one 32-bit integer. The coloured families are built decimally: value = 10 x
// family + colour (colour 1-6), so the colour of a coloured piece is value % 10.
//
// The enumerators name the first value of each family; members of a family are reached by
// arithmetic (CandyAndTargetID::HLine + 2 is a blue line). Level records keep ids as plain
// int32 values, exactly as the level file stores them.
enum class CandyAndTargetID : std::int32_t {
    None = 0,
    Color = 1,
    HLine = 11,
    VLine = 21,
    TBomb = 31,
    LBomb = 41,
    Fly = 51,
    Paw = 61,
    Cannon = 71,
    Flux = 81,
    Rubic = 91,
    Block = 92,
    Pot = 97,
    Ore = 102,
    Frozen = 104,
    Base = 105,
    Drop = 106,
    Key = 110,
    BombRotation = 111,
    Maker = 112,
    Mark = 119,
    Fox = 127,
    Treasure = 128,
    DesDoor = 129,
    SrcDoor = 130,
    LargeDesDoor = 131,
    LargeSrcDoor = 132,
    Seed = 133,
    Garden = 134,
    Tooth = 136,
    Jelly = 139,
    Wired = 141,
    Snake = 142,
    Package = 143,
    TargetGold = 144,
    TargetTreasure = 145,
    TargetBuilding = 146,
    TargetKey = 147,
};

constexpr std::int32_t idValue(CandyAndTargetID id) {
    return static_cast<std::int32_t>(id);
}
constexpr CandyAndTargetID toCandyId(std::int32_t value) {
    return static_cast<CandyAndTargetID>(value);
}
constexpr std::int32_t operator+(CandyAndTargetID id, std::int32_t offset) {
    return idValue(id) + offset;
}

// The six colours; 7 is the pseudo-colour under which keys match each other.
constexpr std::int32_t kColorCount = 6;
constexpr std::int32_t kKeyMatchColor = 7;

// Highest value that can stand in a cell, and highest value a level target may name.
constexpr std::int32_t kLastPieceId = 143;
constexpr std::int32_t kLastTargetId = 147;

// Colour 1-6 of a coloured-family value (plain, specials, paws, cannons, fluxes), else 0.
std::int32_t candyColor(std::int32_t id);

namespace detail {

constexpr std::int32_t matchColorRule(std::int32_t id) {
    if (id == idValue(CandyAndTargetID::Key)) {
        return kKeyMatchColor;
    }
    // Coloured families are 1-86 with units 1-6; cannons (71-76) carry a colour but never match.
    const bool coloured = id >= 1 && id <= 86 && id % 10 >= 1 && id % 10 <= 6;
    return coloured && id / 10 != 7 ? id % 10 : 0;
}

// The rule for every value a cell or a target may hold, worked out at compile time: a
// lookup instead of two divisions.
inline constexpr auto kMatchColors = [] {
    std::array<std::int8_t, kLastTargetId + 1> colors{};
    for (std::int32_t id = 0; id <= kLastTargetId; ++id) {
        colors[id] = static_cast<std::int8_t>(matchColorRule(id));
    }
    return colors;
}();

}  // namespace detail

// The colour under which a piece takes part in a match: its colour for the families that
// match, 7 for keys, 0 (never matches) for everything else - cannons and the colour bomb
// included. Inline: the match pass asks it for every cell of every kernel pass.
constexpr std::int32_t matchColor(std::int32_t id) {
    return id >= 0 && id <= kLastTargetId ? detail::kMatchColors[id] : detail::matchColorRule(id);
}

// The family of a value: the enumerator whose range holds it. Unassigned values (the units
// 7, 8, 9 and 0 of a coloured decade) and values beyond 147 answer None.
CandyAndTargetID candyFamily(std::int32_t id);

// The name of the piece class the factory makes for a value 0-143: "CandySprite" for plain
// candies and every unassigned value, "" for None (0) and for values that are not pieces.
std::string_view candyClassName(std::int32_t id);

// The family's own name ("HLine", "TargetGold", ...), "None" for unassigned values.
std::string_view candyFamilyName(std::int32_t id);
