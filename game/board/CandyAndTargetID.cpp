/*
 * Answers what a numeric piece or target id belongs to: its colour, its family, the family's name
 * and its piece class. Family, name and class come from one table of inclusive ranges searched by
 * a shared lookup, while the colour is worked out from the decimal digits alone. Ids in the gaps
 * between ranges find no row, and each caller picks its own fallback for them. Nothing here
 * changes at run time.
 */
#include "game/board/CandyAndTargetID.h"

#include <array>

namespace {

// Both ends of a range are inclusive and the ranges must not overlap, because the lookup stops at
// the first row that fits. The table's size is written out, so a new row needs the 38 raised as
// well.
struct FamilyRange {
    std::int32_t first;
    std::int32_t last;
    CandyAndTargetID family;
    std::string_view name;
    std::string_view className;
};

// One row per family, in value order. Coloured families list only their six used values.
constexpr std::array<FamilyRange, 38> kFamilies{{
    {1, 6, CandyAndTargetID::Color, "Color", "CandySprite"},
    {11, 16, CandyAndTargetID::HLine, "HLine", "HVCandySprite"},
    {21, 26, CandyAndTargetID::VLine, "VLine", "HVCandySprite"},
    {31, 36, CandyAndTargetID::TBomb, "TBomb", "TBombCandySprite"},
    {41, 46, CandyAndTargetID::LBomb, "LBomb", "LBombCandySprite"},
    {51, 56, CandyAndTargetID::Fly, "Fly", "FlyCandySprite"},
    {61, 66, CandyAndTargetID::Paw, "Paw", "PawCandySprite"},
    {71, 76, CandyAndTargetID::Cannon, "Cannon", "CannonCandySprite"},
    {81, 86, CandyAndTargetID::Flux, "Flux", "FluxCandySprite"},
    {91, 91, CandyAndTargetID::Rubic, "Rubic", "RubicCandySprite"},
    {92, 96, CandyAndTargetID::Block, "Block", "BlockCandySprite"},
    {97, 101, CandyAndTargetID::Pot, "Pot", "PotCandySprite"},
    {102, 103, CandyAndTargetID::Ore, "Ore", "OreCandySprite"},
    {104, 104, CandyAndTargetID::Frozen, "Frozen", "FrozenCandySprite"},
    {105, 105, CandyAndTargetID::Base, "Base", "BaseCandySprite"},
    {106, 109, CandyAndTargetID::Drop, "Drop", "DropCandySprite"},
    {110, 110, CandyAndTargetID::Key, "Key", "KeyCandySprite"},
    {111, 111, CandyAndTargetID::BombRotation, "BombRotation", "BombRotationCandySprite"},
    {112, 118, CandyAndTargetID::Maker, "Maker", "MakerCandySprite"},
    {119, 126, CandyAndTargetID::Mark, "Mark", "MarkCandySprite"},
    {127, 127, CandyAndTargetID::Fox, "Fox", "FoxCandySprite"},
    {128, 128, CandyAndTargetID::Treasure, "Treasure", "TreasureCandySprite"},
    {129, 129, CandyAndTargetID::DesDoor, "DesDoor", "DesDoorCandySprite"},
    {130, 130, CandyAndTargetID::SrcDoor, "SrcDoor", "SrcDoorCandySprite"},
    {131, 131, CandyAndTargetID::LargeDesDoor, "LargeDesDoor", "LargeDesDoorCandySprite"},
    {132, 132, CandyAndTargetID::LargeSrcDoor, "LargeSrcDoor", "LargeSrcDoorCandySprite"},
    {133, 133, CandyAndTargetID::Seed, "Seed", "SeedCandySprite"},
    {134, 135, CandyAndTargetID::Garden, "Garden", "GardenCandySprite"},
    {136, 138, CandyAndTargetID::Tooth, "Tooth", "ToothCandySprite"},
    {139, 140, CandyAndTargetID::Jelly, "Jelly", "JellyCandySprite"},
    {141, 141, CandyAndTargetID::Wired, "Wired", "WiredCandySprite"},
    {142, 142, CandyAndTargetID::Snake, "Snake", "SnakeCandySprite"},
    {143, 143, CandyAndTargetID::Package, "Package", "PackageCandySprite"},
    {144, 144, CandyAndTargetID::TargetGold, "TargetGold", ""},
    {145, 145, CandyAndTargetID::TargetTreasure, "TargetTreasure", ""},
    {146, 146, CandyAndTargetID::TargetBuilding, "TargetBuilding", ""},
    {147, 147, CandyAndTargetID::TargetKey, "TargetKey", ""},
    {0, 0, CandyAndTargetID::None, "None", ""},
}};

// Null means that no row holds the id: a gap such as 17-20, a negative number or anything above
// 147. For example 23 lies in 21-26 and gives the VLine row, while 28 gives null.
const FamilyRange* findFamily(std::int32_t id) {
    for (const FamilyRange& range : kFamilies) {
        if (id >= range.first && id <= range.last) {
            return &range;
        }
    }
    return nullptr;
}

// The upper bound of 86 is needed because later ids also end in 1-6: 102 would otherwise pass as
// colour 2. Within the bound, 45 passes and 47 or 50 does not.
bool inColoredFamily(std::int32_t id) {
    return id >= 1 && id <= 86 && id % 10 >= 1 && id % 10 <= 6;
}

}  // namespace

// Cannons keep their colour here, unlike in matchColor: 73 gives 3 from this function and 0 from
// that one.
std::int32_t candyColor(std::int32_t id) {
    return inColoredFamily(id) ? id % 10 : 0;
}

CandyAndTargetID candyFamily(std::int32_t id) {
    const FamilyRange* range = findFamily(id);
    return range ? range->family : CandyAndTargetID::None;
}

std::string_view candyClassName(std::int32_t id) {
    // This has to come before the lookup: -1 or 148 has no row either and would otherwise get the
    // "CandySprite" fallback meant for gaps such as 47.
    if (id < 1 || id > kLastPieceId) {
        return "";
    }
    const FamilyRange* range = findFamily(id);
    return range ? range->className : std::string_view("CandySprite");
}

std::string_view candyFamilyName(std::int32_t id) {
    const FamilyRange* range = findFamily(id);
    return range ? range->name : std::string_view("None");
}
