#pragma once

#include <cstdint>

#include "game/base/List.h"
#include "game/board/CandyAndTargetID.h"
#include "game/board/ExplosionReason.h"
#include "game/board/MatchLook.h"

class Board;
class CandySource;
class CandySprite;

// One square of a board, decoded from the level file's cell code and piece code. The
// level owns its cells; the board links them to their neighbours and portal partners.
class Cell {
public:
    static constexpr std::int32_t kFixedPiecesCapacity = 5;
    // Piece code digits 1-3 that leave the cell empty at the start.
    static constexpr std::int32_t kEmptyPiece = 150;

    Cell();

    // Decodes both level numbers; every field they do not set stays false, 0 or null.
    // Any integer decodes without failing: values the level format does not define give
    // meaningless but harmless fields (the level checker rejects them).
    void initWithValue(std::int32_t row, std::int32_t col, std::int32_t cellCode,
                       std::int32_t pieceCode);

    // Orthogonally adjacent (row and column distance add up to 1).
    bool isNeighbor(const Cell* other) const;

    // Chains, frost, a snake, a seed or a garden stop the cell's piece from taking part
    // in most rules.
    bool isBlocked() const;

    // ----- Board construction
    // Adds an overlay piece to `fixedPieces`, the list explosions hit in order: a seed goes
    // to the front, behind a jelly when one is first; anything else goes last.
    void addFixed(CandySprite* piece);

    // ----- Explosions
    // Every explosion delivered to the cell enters here; the cell decides whether a layer,
    // the cover or the piece takes it. Holes ignore all of them.
    void explode(ExplosionReason reason, bool unused, CandyAndTargetID by);
    // The hit on the overlay stack (top first) or on the piece's cover; true when
    // something took it.
    bool onCandyExplosion(ExplosionReason reason);
    // A neighbour of the cell exploded with kind `by`.
    void onNeighborCandyExplosion(CandyAndTargetID by);
    // Whether a match taking the cell's piece changes anything: the piece explodes, or the
    // top of the stack takes the hit (jelly, chains, a snake not hit yet). A garden or a
    // seed lets the match go by and keeps its piece where it is.
    bool yieldsToMatch() const;

    std::int32_t row = -1;
    std::int32_t col = -1;
    bool isHole = false;
    bool holePassable = false;
    std::int32_t portalEntry = 0;
    std::int32_t portalExit = 0;
    bool isDropExit = false;
    std::int32_t conveyorType = 0;
    std::int32_t wayType = 0;
    std::int32_t markType = 0;
    bool isTutorialCell = false;
    std::int32_t tutorialIndex = 0;
    bool hasWire = false;
    std::int32_t jelly = 0;
    bool hasSnake = false;
    std::int32_t garden = 0;
    bool hasSeed = false;
    MatchLook<bool> isFrozen = false;
    bool inHolder = false;
    bool inPackage = false;
    std::int32_t cannonOrientation = 0;
    Cell* up = nullptr;
    Cell* left = nullptr;
    Cell* right = nullptr;
    Cell* down = nullptr;
    Cell* holePair = nullptr;
    List<CandySprite*> fixedPieces{kFixedPiecesCapacity};
    bool isSource = false;
    CandySource* source = nullptr;
    std::int32_t pieceCode = 0;
    Board* board = nullptr;
    bool flyTargeted = false;

private:
    void decodeCellCode(std::int32_t cellCode);
    void decodePieceCode(std::int32_t pieceCode);
};
