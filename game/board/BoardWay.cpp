// The fox's tracks: way cells joined into lists in travel order, and the steps along them.
#include <algorithm>

#include "game/board/Board.h"
#include "game/board/CellCode.h"
#include "game/candies/CandySprite.h"

namespace {

// These are compared with the piece part of a cell's pieceCode, not with the type of the sprite
// standing there now.
constexpr std::int32_t kFoxPiece = 127;
constexpr std::int32_t kTreasurePiece = 128;
constexpr std::int32_t kDesDoorPiece = 129;

struct WaySides {
    Direction forward;
    Direction backward;
};

// The two open sides of way types 1-6; the forward one is where a track found at this
// cell first is followed to its end, the backward one where it is followed to its start.
WaySides waySides(std::int32_t type) {
    switch (type) {
        case 1:
            return {Direction::Right, Direction::Down};
        case 2:
            return {Direction::Left, Direction::Down};
        case 3:
            return {Direction::Left, Direction::Up};
        case 4:
            return {Direction::Right, Direction::Up};
        case 5:
            return {Direction::Up, Direction::Down};
        case 6:
            return {Direction::Right, Direction::Left};
        default:
            return {Direction::None, Direction::None};
    }
}

// The None test matters: a cell without a way has None on both sides and would otherwise count as
// open towards None.
bool isOpenTowards(const Cell& cell, Direction side) {
    const WaySides sides = waySides(cell.wayType);
    return side != Direction::None && (sides.forward == side || sides.backward == side);
}

// The side of `cell` other than `entered` (the side the track came in through).
Direction otherSide(const Cell& cell, Direction entered) {
    // Entering type 1 from Down gives Right. A side the cell does not have would give the forward
    // one, so callers pass only a side the track really came through.
    const WaySides sides = waySides(cell.wayType);
    return sides.forward == entered ? sides.backward : sides.forward;
}

std::int32_t pieceAt(const Cell* cell) {
    return cell ? cellcode::piece(cell->pieceCode) : 0;
}

void reverse(List<Cell*>& list) {
    std::reverse(list.begin(), list.end());
}

}  // namespace

// Two cells join only if both open towards each other: a type 6 cell opens to the right, but a
// type 5 cell there has only Up and Down, so the track ends between them.
Cell* Board::wayNeighbor(const Cell* cell, Direction side) const {
    if (!cell || !isOpenTowards(*cell, side)) {
        return nullptr;
    }
    const IntVec2 at = stepInDirection({cell->row, cell->col}, side);
    if (!isInside(at.row, at.col)) {
        return nullptr;
    }
    Cell* next = getCell(at.row, at.col);
    if (!next || next->isHole || !isOpenTowards(*next, opposite(side))) {
        return nullptr;
    }
    return next;
}

// Expects start to be in the list and marked visited already. Mode 0 appends and any other mode
// inserts at the front, so from B, with C and D ahead and A behind, the two calls leave A, B, C, D
// in travel order.
void Board::queryByWayList(Cell* start, List<Cell*>* list, int mode) {
    if (!start || !list) {
        return;
    }
    const WaySides sides = waySides(start->wayType);
    Direction side = mode == 0 ? sides.forward : sides.backward;
    Cell* current = start;
    while (Cell* next = wayNeighbor(current, side)) {
        if (wayVisited[next->row][next->col]) {
            break;  // a closed loop came back to its start
        }
        wayVisited[next->row][next->col] = true;
        if (mode == 0) {
            list->add(next);
        } else {
            list->insert(next, 0);
        }
        // The side just left, seen from the next cell, is its opposite. Going Right into a type 2
        // cell enters through its Left side, so the walk turns Down.
        side = otherSide(*next, opposite(side));
        current = next;
    }
}

// Rebuilding deletes the old lists, so a list pointer taken from ways earlier must not be kept.
// The cells themselves are only referenced.
void Board::composeByWayList() {
    ways.deleteAll();
    std::fill(&wayVisited[0][0], &wayVisited[0][0] + kGrid * kGrid, false);
    List<Cell*>* treasureWay = nullptr;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            Cell* start = grid[r][c];
            if (!start || start->isHole || start->wayType < 1 ||
                start->wayType > cellcode::kLastWay || wayVisited[r][c]) {
                // Cells taken by an earlier track are skipped, so each track is built once, from
                // the cell the row by row scan meets first.
                continue;
            }
            wayVisited[r][c] = true;
            auto* way = new List<Cell*>();
            way->add(start);
            queryByWayList(start, way, 0);
            // On a closed loop the forward walk has already taken every cell, so this one stops at
            // once and adds nothing twice.
            queryByWayList(start, way, 1);
            // The fox and a destination door begin a track, the treasure ends one.
            const std::int32_t first = pieceAt(way->get(0));
            const std::int32_t last = pieceAt(way->get(way->count() - 1));
            // The scan may start anywhere, so the direction is settled only now: a list ending in
            // the fox, such as A, B, fox, becomes fox, B, A.
            if (way->count() > 1 &&
                (last == kFoxPiece || last == kDesDoorPiece || first == kTreasurePiece)) {
                reverse(*way);
            }
            const std::int32_t head = pieceAt(way->get(0));
            const std::int32_t tail = pieceAt(way->get(way->count() - 1));
            if (head == kTreasurePiece || tail == kTreasurePiece) {
                delete treasureWay;  // a level has one treasure track; the last one wins
                treasureWay = way;
                // The treasure track is held back and added after the scan, so it is the last
                // entry of ways. This holds even if the fox stands on it.
                continue;
            }
            ways.add(way);
            // Brings the fox's track to index 0, whatever order the scan found the tracks in; the
            // one it displaces takes the last place.
            if ((head == kFoxPiece || tail == kFoxPiece) && ways.count() > 1) {
                std::swap(ways[0], ways[ways.count() - 1]);
            }
        }
    }
    if (treasureWay) {
        ways.add(treasureWay);
    }
}

// Next means towards the end of the track, in the order composeByWayList settled. Gives null for a
// cell that is on no track.
Cell* Board::nextByWayCell(const Cell* cell) const {
    if (!cell || cell->wayType == 0) {
        return nullptr;
    }
    for (const List<Cell*>* way : ways) {
        // The cast only lets the pointer be compared with the list's entries; the cell is not
        // changed. A cell is on at most one track, so the first hit decides.
        const std::int32_t at = way->indexOf(const_cast<Cell*>(cell));
        if (at >= 0) {
            return way->get(at + 1);
        }
    }
    return nullptr;
}

// The same search as nextByWayCell, one step towards the start of the track.
Cell* Board::beforeByWayCell(const Cell* cell) const {
    if (!cell || cell->wayType == 0) {
        return nullptr;
    }
    for (const List<Cell*>* way : ways) {
        const std::int32_t at = way->indexOf(const_cast<Cell*>(cell));
        if (at >= 0) {
            return way->get(at - 1);
        }
    }
    return nullptr;
}

// If several pieces match, the topmost row wins, then the leftmost column. Gives null when the
// used area holds none.
CandySprite* Board::findFirstPiece(CandyAndTargetID kind) const {
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            CandySprite* piece = getCandy(r, c);
            if (piece && piece->getType() == kind) {
                return piece;
            }
        }
    }
    return nullptr;
}
