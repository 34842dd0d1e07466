#pragma once

#include "engine/core/Types.h"

// Where the demo scene puts its nodes, in design units (720 x 1280, y up). The window test
// reads the same constants to know which colour each spot of a screenshot must show.
namespace vellomar::demo {

inline constexpr engine::Color4B kBackground{24, 32, 64, 255};

// A plain colour layer in the top left corner.
inline constexpr engine::Rect kRedSquare{40, 1040, 200, 200};
inline constexpr engine::Color4B kRed{220, 40, 40, 255};

// A texture made in memory, turning around its centre.
inline constexpr engine::Vec2 kCheckerCentre{540, 1140};
inline constexpr float kCheckerSize = 160;

// A 3 x 3 board: tiles on every cell but the centre one, and pieces clipped to the tiles.
inline constexpr engine::Vec2 kBoardOrigin{150, 300};  // bottom left of the bottom left cell
inline constexpr float kCell = 140;
inline constexpr float kTile = 130;   // tiles leave a 10-unit gap
inline constexpr float kPiece = 120;  // pieces are smaller than tiles but wider than the gap
inline constexpr int kRows = 3;
inline constexpr int kColumns = 3;
inline constexpr engine::Color4B kTileColour{200, 200, 210, 255};

constexpr bool hasTile(int row, int column) {
    return !(row == 1 && column == 1);
}

// Row 0 is the bottom row here.
constexpr engine::Vec2 cellCentre(int row, int column) {
    return {kBoardOrigin.x + kCell * (column + 0.5f), kBoardOrigin.y + kCell * (row + 0.5f)};
}

inline constexpr engine::Color4B kPieceColours[] = {
    {60, 200, 90, 255}, {60, 120, 230, 255}, {240, 150, 40, 255}};

constexpr engine::Color4B pieceColour(int row, int column) {
    return kPieceColours[(row + column) % 3];
}

// The piece of row 2, column 0 is half transparent white: it shows the tile through itself.
inline constexpr int kGhostRow = 2;
inline constexpr int kGhostColumn = 0;
inline constexpr engine::Color4B kGhost{255, 255, 255, 128};

// The piece of row 0, column 2 sits half a cell low: its lower half is below the board.
inline constexpr int kSlidRow = 0;
inline constexpr int kSlidColumn = 2;
inline constexpr float kSlide = kCell / 2;

// A piece waiting one cell above the board (as new pieces do before they fall in): hidden.
inline constexpr engine::Color4B kHiddenPiece{230, 40, 200, 255};
constexpr engine::Vec2 waitingPieceCentre() {
    return cellCentre(kRows, 0);
}

// A fountain of additive sparks left of the board, rising from here.
inline constexpr engine::Vec2 kSparksOrigin{75, 420};

// A title label and, when the generated art exists, a row of candies at the bottom.
inline constexpr engine::Vec2 kTitleCentre{360, 920};
inline constexpr float kCandyRowY = 150;

}  // namespace vellomar::demo
