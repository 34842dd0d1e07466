#pragma once

#include <cstdint>
#include <string_view>

// The names of the images and layouts pieces are drawn with.

// The look of a kind for the classes that take it from the piece image table: an image
// frame (".png") or a layout (".csb"). Empty for kinds without an entry (the unassigned
// values and the specials, which draw themselves); an empty name keeps the current look.
std::string_view pieceImageName(std::int32_t kind);

// The colour images of the coloured families, by colour 1-6 (empty outside 1-6).
std::string_view hLineColorImage(std::int32_t color);
std::string_view vLineColorImage(std::int32_t color);
std::string_view tBombColorImage(std::int32_t color);
std::string_view lBombColorImage(std::int32_t color);
std::string_view flyColorImage(std::int32_t color);
std::string_view pawColorImage(std::int32_t color);
std::string_view cannonImage(std::int32_t color);
std::string_view dropItemImage(std::int32_t kind);  // 106-109
// The layout of a maker 112-118 (empty for other kinds).
std::string_view makerLayout(std::int32_t kind);
