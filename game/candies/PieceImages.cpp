/*
 * Looks up the image or layout name of a board piece in fixed tables, by kind number or by colour.
 * pieceImageName tests the ranges of kinds that share a table or a layout and leaves the remaining
 * kinds to a switch, while the colour functions go through one checked lookup. A number outside
 * the tables gives an empty name rather than a failure. The tables are constants and nothing is
 * cached, so calls may come in any order, and the returned views point at string literals that
 * last for the whole run.
 */
#include "game/candies/PieceImages.h"

#include <array>

namespace {

using Names = std::array<std::string_view, 6>;

// Shared by kind 0 and kinds 127-132 in pieceImageName, so a change here shows on all seven.
constexpr std::string_view kTransparent = "image/plist/figures/transparent_candy_sprite.png";

// Slot 0 holds colour 1, and the fig numbers do not follow the colours: colour 1 is fig4 and
// colour 6 is fig9. The other fig tables below keep the same order, 4, 3, 1, 2, 5, 9, so a colour
// has the same figure number in every family.
constexpr Names kPlain = {"image/plist/figures/fig4.png", "image/plist/figures/fig3.png",
                          "image/plist/figures/fig1.png", "image/plist/figures/fig2.png",
                          "image/plist/figures/fig5.png", "image/plist/figures/fig9.png"};
constexpr Names kHLine = {
    "image/plist/figures/hbonus_area_fig4.png", "image/plist/figures/hbonus_area_fig3.png",
    "image/plist/figures/hbonus_area_fig1.png", "image/plist/figures/hbonus_area_fig2.png",
    "image/plist/figures/hbonus_area_fig5.png", "image/plist/figures/hbonus_area_fig9.png"};
constexpr Names kVLine = {
    "image/plist/figures/vbonus_area_fig4.png", "image/plist/figures/vbonus_area_fig3.png",
    "image/plist/figures/vbonus_area_fig1.png", "image/plist/figures/vbonus_area_fig2.png",
    "image/plist/figures/vbonus_area_fig5.png", "image/plist/figures/vbonus_area_fig9.png"};
constexpr Names kTBomb = {
    "image/plist/figures/xbonus_area_fig4.png", "image/plist/figures/xbonus_area_fig3.png",
    "image/plist/figures/xbonus_area_fig1.png", "image/plist/figures/xbonus_area_fig2.png",
    "image/plist/figures/xbonus_area_fig5.png", "image/plist/figures/xbonus_area_fig9.png"};
constexpr Names kLBomb = {
    "image/plist/figures/bomb_area_fig4.png", "image/plist/figures/bomb_area_fig3.png",
    "image/plist/figures/bomb_area_fig1.png", "image/plist/figures/bomb_area_fig2.png",
    "image/plist/figures/bomb_area_fig5.png", "image/plist/figures/bomb_area_fig9.png"};
constexpr Names kFly = {
    "image/plist/figures/squarebomb_area_fig4.png", "image/plist/figures/squarebomb_area_fig3.png",
    "image/plist/figures/squarebomb_area_fig1.png", "image/plist/figures/squarebomb_area_fig2.png",
    "image/plist/figures/squarebomb_area_fig5.png", "image/plist/figures/squarebomb_area_fig9.png"};
constexpr Names kPaw = {
    "image/plist/figures/force_way_item_fig4.png", "image/plist/figures/force_way_item_fig3.png",
    "image/plist/figures/force_way_item_fig1.png", "image/plist/figures/force_way_item_fig2.png",
    "image/plist/figures/force_way_item_fig5.png", "image/plist/figures/force_way_item_fig9.png"};
// Read in two ways: cannonImage takes a colour 1-6, pieceImageName a kind 71-76. Colour 3 and kind
// 73 both reach slot 2, the blue cannon.
constexpr Names kCannon = {
    "image/plist/effect/cannon_red.png",    "image/plist/effect/cannon_yellow.png",
    "image/plist/effect/cannon_blue.png",   "image/plist/effect/cannon_green.png",
    "image/plist/effect/cannon_purple.png", "image/plist/effect/cannon_orange.png"};

// Slots follow the kinds from 112, so kind 115 takes slot 3, the fly maker. An entry added at the
// end widens makerLayout by itself, because inRange uses the array's size, but not the bounds
// written out in pieceImageName.
constexpr std::array<std::string_view, 7> kMakers = {
    "Effect/candy_init_maker_HVline.csb", "Effect/candy_init_maker_paw.csb",
    "Effect/candy_init_maker_key.csb",    "Effect/candy_init_maker_fly.csb",
    "Effect/candy_init_maker_XBomb.csb",  "Effect/candy_init_maker_TBomb.csb",
    "Effect/candy_init_maker_Six.csb"};
constexpr std::array<std::string_view, 4> kDropItems = {
    "image/plist/effect/dropitem1.png", "image/plist/effect/dropitem2.png",
    "image/plist/effect/dropitem3.png", "image/plist/effect/dropitem4.png"};
// Kind 97 takes the first image and kind 101 the last, so a pot whose kind drops by one moves one
// slot back.
constexpr std::array<std::string_view, 5> kPots = {
    "image/plist/figures/swirl.png", "image/plist/figures/swirl_2.png",
    "image/plist/figures/swirl_3.png", "image/plist/figures/swirl_4.png",
    "image/plist/figures/swirl_5.png"};
constexpr std::array<std::string_view, 8> kMarks = {
    "image/plist/figures/mark_1x2.png", "image/plist/figures/mark_2x1.png",
    "image/plist/figures/mark_2x2.png", "image/plist/figures/mark_2x3.png",
    "image/plist/figures/mark_3x2.png", "image/plist/figures/mark_3x3.png",
    "image/plist/figures/mark_3x4.png", "image/plist/figures/mark_3x5.png"};
// The suffixes run backwards: kind 136 takes the _2 file, 137 the _1 file and 138 the one without
// a suffix.
constexpr std::array<std::string_view, 3> kTooth = {
    "image/plist/figures/mystery_piece_holder_2.png",
    "image/plist/figures/mystery_piece_holder_1.png",
    "image/plist/figures/mystery_piece_holder.png"};

// Colours count from 1 and slots from 0, so colour 4 reads slot 3. The range test must come first
// because indexing a std::array with [] is unchecked.
std::string_view byColor(const Names& names, std::int32_t color) {
    return color >= 1 && color <= 6 ? names[color - 1] : std::string_view{};
}

template <std::size_t N>
std::string_view inRange(const std::array<std::string_view, N>& names, std::int32_t kind,
                         std::int32_t first) {
    // The subtraction is signed, so a kind below first gives a negative index and is refused: with
    // first 112, kind 111 gives -1, while kind 118 gives 6, the last of the seven makers.
    const std::int32_t index = kind - first;
    return index >= 0 && index < std::int32_t(N) ? names[index] : std::string_view{};
}

// Single kinds that name one file each.
std::string_view singleKindImage(std::int32_t kind) {
    switch (kind) {
        case 91:
            return "Effect/candy_init_six.csb";
        case 102:
            return "image/plist/figures/ground_decor_7.png";
        case 103:
            return "image/plist/figures/gold_3.png";
        case 104:
            return "Effect/candy_init_frozen_candy.csb";
        case 105:
            return "Effect/candy_init_offering_base.csb";
        case 110:
            return "image/plist/figures/bonus2_h.png";
        case 111:
        case 143:
            // No frame has this name: these kinds draw themselves.
            return "image/plist/figures/.png";
        case 133:
            return "Effect/efx_act_garden1_propagate.csb";
        case 134:
            return "image/plist/figures/grass1.png";
        case 135:
            return "image/plist/figures/grass2.png";
        case 139:
            return "image/plist/figures/color_field_white.png";
        case 140:
            return "image/plist/figures/mark_lock1.png";
        case 141:
            return "image/plist/figures/chains.png";
        case 142:
            return "Effect/candy_init_snake.csb";
        // Kinds 7-70, 77-80 and 87-90 end here, as no range in pieceImageName takes them; from 91
        // to 143 every kind has a name.
        default:
            return {};
    }
}

}  // namespace

// The ranges do not overlap, so the order of the tests does not change the answer. Each pair of
// bounds has to match the size of its table, since the subtraction inside indexes without a
// further check.
std::string_view pieceImageName(std::int32_t kind) {
    if (kind == 0 || (kind >= 127 && kind <= 132)) {
        return kTransparent;
    }
    if (kind >= 1 && kind <= 6) {
        return kPlain[kind - 1];
    }
    if (kind >= 71 && kind <= 76) {
        return kCannon[kind - 71];
    }
    // Six kinds share this layout, so the name does not tell 81 from 86.
    if (kind >= 81 && kind <= 86) {
        return "Effect/candy_init_flux_background_rotation.csb";
    }
    if (kind >= 92 && kind <= 96) {
        return "Effect/candy_init_normalBlock.csb";
    }
    if (kind >= 97 && kind <= 101) {
        return kPots[kind - 97];
    }
    if (kind >= 106 && kind <= 109) {
        return kDropItems[kind - 106];
    }
    if (kind >= 119 && kind <= 126) {
        return kMarks[kind - 119];
    }
    if (kind >= 136 && kind <= 138) {
        return kTooth[kind - 136];
    }
    if (kind >= 112 && kind <= 118) {
        return kMakers[kind - 112];
    }
    return singleKindImage(kind);
}

std::string_view hLineColorImage(std::int32_t color) {
    return byColor(kHLine, color);
}
std::string_view vLineColorImage(std::int32_t color) {
    return byColor(kVLine, color);
}
std::string_view tBombColorImage(std::int32_t color) {
    return byColor(kTBomb, color);
}
std::string_view lBombColorImage(std::int32_t color) {
    return byColor(kLBomb, color);
}
std::string_view flyColorImage(std::int32_t color) {
    return byColor(kFly, color);
}
std::string_view pawColorImage(std::int32_t color) {
    return byColor(kPaw, color);
}
// Takes a colour, not a kind: 71 gives an empty name here but the red cannon in pieceImageName.
std::string_view cannonImage(std::int32_t color) {
    return byColor(kCannon, color);
}
// Takes the kind itself: 106 gives the first image, 109 the last and 110 nothing.
std::string_view dropItemImage(std::int32_t kind) {
    return inRange(kDropItems, kind, 106);
}
std::string_view makerLayout(std::int32_t kind) {
    return inRange(kMakers, kind, 112);
}
