// Doors: small door pairs inside a board, opened pair by pair as keys are collected, and
// the large doors through which the fox leaves one board and enters the next.
#include "engine/core/Actions.h"
#include "game/board/Board.h"
#include "game/board/BoardCollectFlight.h"
#include "game/board/BoardDoorGate.h"
#include "game/board/Level.h"
#include "game/board/TargetSink.h"
#include "game/candies/DoorCandySprite.h"
#include "game/candies/SpawnManager.h"

namespace {

constexpr float kEnterSmallDoorDelay = 1.0f;
constexpr float kEnterLargeDoorDelay = 2.0f;
constexpr float kLeaveLargeDoorDelay = 1.0f;
constexpr int kKeyTarget = 147;

// The type check is what makes the cast valid, so kind must be the type of a DoorCandySprite.
DoorCandySprite* asDoor(CandySprite* piece, CandyAndTargetID kind) {
    return piece && piece->getType() == kind ? static_cast<DoorCandySprite*>(piece) : nullptr;
}

}  // namespace

// ----- small doors

void Board::claimDoorGate() {
    auto* gate = getChildByName<BoardDoorGate>(BoardDoorGate::kName);
    if (!gate) {
        gate = BoardDoorGate::create(this);
        addChild(gate);
    }
    gate->claim();
}

bool Board::isTargetSmallDoor() const {
    for (const CandySprite* piece : pieces) {
        if (piece->getType() == CandyAndTargetID::SrcDoor) {
            return true;
        }
    }
    return false;
}

// Three ways have two door pairs between them, so openedSmallDoors of 2 means done; with fewer
// than two ways there is nothing to open. The test also keeps the index openedSmallDoors + 1
// inside ways for openNextSmallSrcDoor.
bool Board::isSmallDoorAllOpened() const {
    return ways.count() < 2 || openedSmallDoors + 1 >= ways.count();
}

void Board::openNextSmallSrcDoor() {
    if (isSmallDoorAllOpened()) {
        return;
    }
    const List<Cell*>& stage = *ways[openedSmallDoors];
    const List<Cell*>& next = *ways[openedSmallDoors + 1];
    // A pair stands on the last cell of the current way and the first cell of the next.
    for (const Cell* cell : {stage.get(stage.count() - 1), next.get(0)}) {
        CandySprite* piece = cell ? getCandy(cell->row, cell->col) : nullptr;
        if (DoorCandySprite* door = asDoor(piece, CandyAndTargetID::DesDoor)) {
            door->open();
        } else if (auto* src =
                       static_cast<SrcDoorCandySprite*>(asDoor(piece, CandyAndTargetID::SrcDoor))) {
            // More keys may be asked for once the door stands open, for the next pair.
            src->open([] {
                if (TargetSink* bar = TargetSink::current()) {
                    bar->addAdditionalKeys();
                }
            });
        }
    }
    // Counted at once, even when no door was found, so the next call moves on to the following
    // pair.
    openedSmallDoors += 1;
}

// The answer is the first cell of the way after the one that holds the cell. A cell on the last
// way, or on none, gives null.
Cell* Board::getNextSmallDoor(const Cell* cell) const {
    for (std::int32_t i = 0; i + 1 < ways.count(); ++i) {
        if (ways[i]->contains(const_cast<Cell*>(cell))) {
            return ways[i + 1]->get(0);
        }
    }
    return nullptr;
}

// Returns true when the fox is about to walk through a door: its next way cell must hold a SrcDoor
// that is already open. The walk starts a second later, and the RefPtr keeps the fox alive until
// then.
bool Board::checkSmallDoors() {
    claimDoorGate();
    CandySprite* fox = getFox();
    if (!fox) {
        return false;
    }
    const Cell* next = nextByWayCell(fox->getCell());
    auto* door = next ? asDoor(getCandy(next->row, next->col), CandyAndTargetID::SrcDoor) : nullptr;
    if (!door || !door->isOpen) {
        return false;
    }
    turnState = StateAnimating;
    engine::RefPtr<CandySprite> walker(fox);
    collectflight::afterDelay(*this, kEnterSmallDoorDelay, [walker] { walker->enterSmallDoor(); });
    return true;
}

// ----- large doors

bool Board::checkLargeSrcDoor() {
    CandySprite* fox = getFox();
    // A fox on the board must stand right before the door; with no fox the keys alone decide.
    if (fox) {
        const Cell* next = nextByWayCell(fox->getCell());
        const CandySprite* beyond = next ? getCandy(next->row, next->col) : nullptr;
        if (!beyond || beyond->getType() != CandyAndTargetID::LargeSrcDoor) {
            return false;
        }
    }
    // One key target with nothing left is enough. Without a level or without such a target this
    // stays false and the door stays shut.
    bool keysDone = false;
    for (int i = 0; level && i < level->targetCount && i < Level::kMaxTargets; ++i) {
        keysDone =
            keysDone || (level->targetsLeft[i].id == kKeyTarget && level->targetsLeft[i].count < 1);
    }
    auto* door = static_cast<DoorCandySprite*>(findFirstPiece(CandyAndTargetID::LargeSrcDoor));
    if (!keysDone || !door || door->isOpen) {
        return false;
    }
    door->open();
    turnState = StateAnimating;
    engine::RefPtr<CandySprite> walker(fox);
    collectflight::afterDelay(*this, kEnterLargeDoorDelay, [this, walker] {
        turnState = StatePlay;
        // The fox may have been null from the start, as the door can open without one.
        if (walker) {
            walker->enterLargeDoor();
        }
    });
    return true;
}

void Board::playLargeDesDoor() {
    auto* door = static_cast<DoorCandySprite*>(findFirstPiece(CandyAndTargetID::LargeDesDoor));
    if (!door) {
        turnState = StatePlay;
        return;
    }
    // A further call ends here while the door is open, so it does not let out a second fox.
    if (door->isOpen) {
        return;
    }
    door->open();
    turnState = StateAnimating;
    const engine::Vec2 at = getLargeCellCenter(door->row, door->col);
    collectflight::afterDelay(*this, kLeaveLargeDoorDelay, [this, at] {
        CandySprite* fox =
            SpawnManager::getInstance()->spawnCandySprite(CandyAndTargetID::Fox, this, 0);
        fox->setPosition(at);
        fox->setScale(pieceScale);
        foxLayer->addChild(fox, kFoxPieceZ);
        fox->goOutFromLargeDoor();
    });
}

// Finds a way cell among the four squares of the door, then follows the way until it leaves them.
// A door at row 2, column 3 covers rows 2-3 and columns 3-4, so a way through (2,3), (3,3), (4,3)
// gives (4,3). Without a way cell in the door the result is null.
Cell* Board::getNextToLargeDesDoorCell() const {
    const CandySprite* door = findFirstPiece(CandyAndTargetID::LargeDesDoor);
    if (!door) {
        return nullptr;
    }
    const std::int32_t r = door->row;
    const std::int32_t c = door->col;
    const auto insideDoor = [r, c](const Cell* cell) {
        return cell && cell->row >= r && cell->row <= r + 1 && cell->col >= c && cell->col <= c + 1;
    };
    Cell* cell = nullptr;
    for (const IntVec2 at :
         {IntVec2{r, c}, IntVec2{r + 1, c}, IntVec2{r, c + 1}, IntVec2{r + 1, c + 1}}) {
        Cell* square = getCell(at.row, at.col);
        if (square && square->wayType >= 1) {
            cell = square;
            break;
        }
    }
    while (insideDoor(cell)) {
        cell = nextByWayCell(cell);
    }
    return cell;
}
