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

// Whether a level of `kind` fits its target ids: a kind 1-4 level holds the target its kind
// names (gold 144, treasure 145 or the fox's 146, key 147, a drop item 106-109), and a kind 0 level none of
// them, since the start dialog tells the player what to do by the kind alone.
constexpr bool levelKindFitsTargets(std::int32_t kind, const std::int32_t* ids, int count) {
    const auto names = [](std::int32_t k, std::int32_t id) {
        switch (k) {
            case 1:
                return id == 144;
            case 2:
                return id == 145 || id == 146;
            case 3:
                return id == 147;
            case 4:
                return id >= 106 && id <= 109;
            default:
                return false;
        }
    };
    bool named = false;
    bool special = false;
    for (int i = 0; i < count; ++i) {
        named = named || names(kind, ids[i]);
        special = special || (ids[i] >= 106 && ids[i] <= 109) || (ids[i] >= 144 && ids[i] <= 147);
    }
    return kind == 0 ? !special : named;
}
