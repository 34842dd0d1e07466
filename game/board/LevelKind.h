#pragma once

#include <cstdint>
#include <string_view>

// The kind of a level, derived from its targets and repeated in the level-type file for
// the level start dialog.
enum class LevelKind : std::int32_t {
    MatchFish = 0,
    CollectGolds = 1,
    UncoverTreasure = 2,
    CollectKey = 3,
    CollectDrops = 4,
};

// The label the level start dialog shows for kind 0-4; "" for any other value.
constexpr std::string_view levelKindLabel(std::int32_t kind) {
    constexpr std::string_view kLabels[] = {"Match the Fish", "Collect the Golds",
                                            "Uncover the Treasure", "Collect the Key",
                                            "Collect the Drop Items"};
    return kind >= 0 && kind <= 4 ? kLabels[kind] : std::string_view();
}
