/*
 * Constant tables and the lookups over them. Each lookup checks its argument and answers a number
 * outside its table with a default: effect 0, an empty name or the white outline.
 */
#include "game/candies/FactoryTables.h"

#include <array>

namespace {

// Runs of piece kinds sharing one effect, or (perKind) one effect per kind in order.
struct EffectRun {
    std::int32_t firstKind;
    std::int32_t lastKind;
    std::int32_t firstEffect;
    bool perKind;  // the effect grows with the kind (flies, paws) or stays the same
};

// No two runs overlap, so their order does not affect the result; a new run must keep to that, and
// the array size must grow with it.
constexpr std::array<EffectRun, 23> kRuns = {{
    {1, 6, 1, false},      {110, 110, 1, false},  {11, 16, 25, false},   {21, 26, 26, false},
    {31, 36, 28, false},   {41, 46, 27, false},   {51, 56, 29, true},    {61, 66, 35, true},
    {92, 92, 3, false},    {93, 96, 2, false},    {97, 97, 4, false},    {98, 99, 5, false},
    {100, 100, 6, false},  {101, 101, 7, false},  {102, 103, 12, false}, {104, 104, 19, false},
    {105, 105, 64, false}, {128, 128, 24, false}, {133, 135, 8, true},   {139, 139, 14, false},
    {140, 140, 15, false}, {141, 141, 11, false}, {143, 143, 71, false},
}};

constexpr std::array<std::string_view, 9> kAnimationSprites = {
    "Effect/efx_dropBox.csb",           "character/candy_character_init.csb",
    "Effect/particle_convert_back.csb", "Effect/wave_effect.csb",
    "Effect/efx_markTop.csb",           "Effect/efx_holeEnter.csb",
    "Effect/efx_holeOut.csb",           "Effect/efx_tutorial_mark.csb",
    "Effect/efx_topLevel.csb"};

constexpr std::array<engine::Color4B, 8> kOutlines = {{
    {255, 255, 255, 255},
    {255, 0, 0, 255},
    {255, 255, 0, 255},
    {0, 0, 255, 255},
    {0, 255, 0, 255},
    {255, 0, 255, 255},
    {255, 127, 0, 255},
    {0, 0, 0, 0},
}};

}  // namespace

// Kind 53 lies in the perKind run 51-56 and gives 29 + 2 = 31, while kind 14 gives plain 25. Kinds
// in no run, such as the cannons 71-76 or the drop items 106-109, give 0.
std::int32_t explosionEffectKind(std::int32_t kind) {
    for (const EffectRun& run : kRuns) {
        if (kind >= run.firstKind && kind <= run.lastKind) {
            return run.firstEffect + (run.perKind ? kind - run.firstKind : 0);
        }
    }
    return 0;
}

std::string_view animationSpriteName(std::int32_t type) {
    // Types count from 1 and the array from 0, so type 9 reads the last entry, index 8.
    return type >= 1 && type <= 9 ? kAnimationSprites[type - 1] : std::string_view{};
}

engine::Color4B scoreOutlineColour(std::int32_t colour) {
    return colour >= 0 && colour <= 7 ? kOutlines[colour] : kOutlines[0];
}
