#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Types.h"
#include "game/base/List.h"
#include "game/board/BoardActivity.h"
#include "game/board/BoardHost.h"
#include "game/board/CandyAndTargetID.h"
#include "game/board/CandyCounter.h"
#include "game/board/CandyList.h"
#include "game/board/CandySource.h"
#include "game/board/Cell.h"
#include "game/board/ConvertTo.h"
#include "game/board/Direction.h"
#include "game/board/ExplosionReason.h"
#include "game/board/IntVec2.h"
#include "game/board/OwningList.h"
#include "game/board/PieceCoord.h"
#include "game/board/TextType.h"

namespace engine {
class ClippingNode;
}
class CandySprite;
class EffectNode;
class Level;

// The play field of one board of a level: up to 9 x 9 cells, the pieces standing on them,
// the drawing layers and the geometry that maps cells to positions.
//
// Positions of pieces, effects and labels are in the space of `content` (the node that
// holds every layer): the centre of cell (row, col) is origin + (col x cellWidth,
// -row x cellHeight), so rows grow downwards on the screen.
class Board : public engine::Layer, public CandyCounter {
public:
    static constexpr std::int32_t kGrid = 9;
    // Design units of a cell at piece scale 1.
    static constexpr float kBaseCellSize = 79.0f;
    // Where `content` sits in the design area (the banner height shifts it upwards).
    static constexpr float kContentX = 360.0f;
    static constexpr float kContentY = 640.0f;

    // Z-orders of the layers inside `content`.
    enum LayerZ : int {
        kTileZ = 4,
        kBorderZ = 6,
        kGroundZ = 7,
        kMarkZ = 11,
        kJellyZ = 12,
        kDropExitZ = 15,
        kPieceZ = 16,
        kSeedZ = 17,
        kGardenZ = 18,
        kFrozenZ = 19,
        kWireZ = 20,
        kSnakeZ = 21,
        kFoxZ = 23,
        kEffectZ = 24,
        kEffect3Z = 25,
        kEffect2Z = 26,
    };
    // The fox's z-order inside the fox layer.
    static constexpr int kFoxPieceZ = 300;

    // The piece scale of a board of rows x cols cells: the smaller of the two entries of the
    // scale table, so that the wider or taller dimension still fits.
    static float scaleForCells(std::int32_t rows, std::int32_t cols);

    static Board* create();

    // Builds board `boardIndex` of `level`: geometry, layers and the cell grid, then the rest
    // of the construction (composeBoard). Answers false for a level without that board.
    bool initWithLevel(Level* level, std::int32_t boardIndex);

    // ----- geometry
    engine::Vec2 getCellCenter(std::int32_t row, std::int32_t col) const;
    // The centre of the 2 x 2 square whose top-left cell is (row, col).
    engine::Vec2 getLargeCellCenter(std::int32_t row, std::int32_t col) const;
    // Inline: the rules ask these for every cell they look at, many times a frame.
    bool isInside(std::int32_t row, std::int32_t col) const {
        return row >= 0 && row < rows && col >= 0 && col < cols;
    }
    // The cell at (row, col), or null outside the board.
    Cell* getCell(std::int32_t row, std::int32_t col) const {
        return isInside(row, col) ? grid[row][col] : nullptr;
    }

    // ----- pieces
    // Makes a piece of `id` for cell (row, col), places and scales it and adds it to the
    // board. `orientation` turns a cannon: 0 right, 1 down, 2 left, 3 up.
    CandySprite* addNewCandy(std::int32_t row, std::int32_t col, CandyAndTargetID id,
                             std::int32_t orientation);
    // Puts a piece into its layer (the fox into the fox layer, everything else into the
    // clipped piece layer) and appends it to `pieces`.
    void addChildCandy(CandySprite* piece);
    // The first piece in `pieces` standing on (row, col); a 2 x 2 piece stands on four cells.
    // Answered from a cell index rebuilt only after a piece changed cell or joined or left
    // `pieces`; between moves the rules look up the same cells thousands of times.
    CandySprite* getCandy(std::int32_t row, std::int32_t col) const {
        if (!isInside(row, col)) {
            return nullptr;
        }
        if (cellIndexGeneration_ != PieceCoord::generation()) {
            rebuildCellIndex();
        }
        return cellIndex_[row][col];
    }
    // The same answer found by walking `pieces`: the definition the index must agree with.
    CandySprite* scanForCandy(std::int32_t row, std::int32_t col) const;
    // Cells of the board holding a piece of exactly `id` (a 2 x 2 piece counts per cell).
    std::int32_t getCandyCount(CandyAndTargetID id) const override;

    // ----- effects
    using Callback = std::function<void()>;
    // Shows an effect at `position` in the first effect layer for `lifetime` seconds, then
    // runs `callback`, takes the effect away and returns it to the factory's pool (or drops
    // its reference when `returnToPool` is false). Nothing for a null effect.
    void showEffect(EffectNode* effect, engine::Vec2 position, float lifetime, float scale,
                    bool returnToPool = true, Callback callback = nullptr);
    // The same, but the effect stays hidden for `delay` seconds first (it plays meanwhile)
    // and is taken away `lifetime` seconds after it appeared.
    void showEffectDelay(EffectNode* effect, engine::Vec2 position, float delay, float lifetime,
                         float scale, bool returnToPool = true, Callback callback = nullptr);
    // A rising, fading score label in the second effect layer; `colour` % 10 picks the
    // outline colour.
    void showScoreLabel(std::int32_t points, engine::Vec2 position, std::int32_t colour);
    // The blast effect of a special at the centre of cell (row, col).
    void showExplosionAnimation(std::int32_t row, std::int32_t col, ExplosionReason reason,
                                CandyAndTargetID kind);

    // ----- fields used by pieces and effects
    Level* level = nullptr;
    std::int32_t boardIndex = 0;
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    Cell* grid[kGrid][kGrid] = {};
    // Pieces join only through addChildCandy and leave only through CandySprite::destroy:
    // both tell the cell index, as does every write of a piece's row or col.
    List<CandySprite*> pieces;
    engine::Node* content = nullptr;
    engine::Vec2 origin;
    engine::Size cellSize;
    float pieceScale = 1.0f;
    // Points since the last praise (the explosion rules add to it).
    std::int32_t praiseScore = 0;

    engine::Node* tileLayer = nullptr;
    engine::Node* borderLayer = nullptr;
    engine::Node* groundLayer = nullptr;
    engine::Node* markLayer = nullptr;
    engine::Node* jellyLayer = nullptr;
    engine::Node* dropExitLayer = nullptr;
    engine::Node* pieceLayer = nullptr;
    engine::Node* seedLayer = nullptr;
    engine::Node* gardenLayer = nullptr;
    engine::Node* foxLayer = nullptr;
    engine::Node* frozenLayer = nullptr;
    engine::Node* wireLayer = nullptr;
    engine::Node* snakeLayer = nullptr;
    engine::Node* effectLayer = nullptr;   // z 24
    engine::Node* effectLayer2 = nullptr;  // z 26: score labels
    engine::Node* effectLayer3 = nullptr;  // z 25
    engine::ClippingNode* clipper = nullptr;

    // ----- Explosion engine
    // Explodes every ready group of `explosionGroups`, also those queued meanwhile; true
    // when at least one exploded.
    bool explodeCandies();
    // Scores one group, converts its anchor and explodes its members now.
    void explodeCandyList(CandyList& group);
    bool explodeCandyByFunction(CandySprite* piece, ExplosionReason reason, ConvertTo conversion,
                                IntVec2 anchor, std::int32_t unused, bool flag);
    void explodeCandy(CandySprite* piece, ExplosionReason reason, ConvertTo conversion,
                      IntVec2 anchor, bool flag);
    void explodeCandy(CandySprite* piece, ExplosionReason reason, bool flag);
    // The combination of two swapped specials (an anchored pair); it consumes the pair.
    bool explodeSpecialCandies(CandyList& pair);
    // Sets off the specials of `list` (or of the whole board) one every `interval` seconds.
    void explodeBombingCandies(CandyList* list, float delay, float interval, bool collectAll);
    // Delivers `reason` to `cell` after `delay` seconds through a timer node in the effect
    // layer, counting the pending explosion in the cell's column and as work in flight
    // (`work`: a plain delivery, or one that holds the turn until it lands).
    void deliverExplosion(Cell* cell, ExplosionReason reason, float delay,
                          Work work = Work::Delivery);
    void notifyCandyExplodeStart(Cell* cell);
    void notifyCandyExplodeEnd(Cell* cell);
    // A particle flying from `from` to `to` (board space).
    void showParticleConvertEfx(engine::Vec2 from, engine::Vec2 to, float startDelay, float flight,
                                float linger);
    // Queued explosion groups, oldest first; the board owns them.
    OwningList<CandyList> explosionGroups;
    // Members of the last group explodeCandyList exploded.
    std::int32_t lastGroupSize = 0;
    // Scheduled but not yet delivered blast explosions per column (bookkeeping only).
    std::int32_t columnExplosions[kGrid] = {};

    // ----- Gravity and refill
    // Lets pieces fall and sources refill; true when at least one piece started moving.
    bool dropCandies();
    // Fills g_boardMap for the used area from the cells, the pieces and the drop blocks.
    void buildBoardMap();
    std::int32_t simulateDrop();
    std::int32_t simulateVerticalDrop();
    CandySprite* queryVerticalDrop(std::int32_t row, std::int32_t col, List<IntVec2*>& path,
                                   std::int32_t& delaySteps);
    void composeDropBlock(std::int32_t row, std::int32_t col, CandyAndTargetID id, float seconds);
    void updateDropBlock(float dt);
    bool bDropBlockExist() const;
    void resetDropBlock();
    // One feeder per source cell, made by initWithLevel; the board owns them.
    OwningList<CandySource> sources;
    // Seconds each cell stays closed to falling pieces.
    float dropBlockTimers[kGrid][kGrid] = {};

    // ----- Turn loop
    // Board states (getTurnState).
    static constexpr std::int32_t StateOff = 0;
    static constexpr std::int32_t StatePlay = 2;
    static constexpr std::int32_t StateBoosterTarget = 5;
    static constexpr std::int32_t StateAnimating = 6;
    // The frame update: at most one kind of work per frame once everything is at rest.
    void update(float dt) override;
    // The numeric maximum of the states of the pieces on the used area (0 when none); a
    // Reserved piece counts only when no piece is Busy, Converting, Exploding or Moving,
    // so it never hides one that is.
    std::int32_t getWholeCandyState() const;
    // What the turn loop waits for before its own steps (the move's steps, the end check,
    // the bonus time): nothing in flight (the work account, the hold time, queued groups,
    // drop blocks) and every piece idle.
    bool isSettled() const;
    // The one question of touch acceptance, the booster bar and everyone outside who waits
    // for the player's turn: settled, and the steps of the last move (belts, spreading,
    // countdowns, makers, cannons) all done. They run one per frame once the board has
    // settled; a swap taken in between would skip what had not run yet.
    bool isAtRest() const;
    // No piece is Busy, Converting, Exploding or Moving (Reserved ones may be waiting).
    bool arePiecesSettled() const;
    // Every piece is Idle.
    bool arePiecesIdle() const;
    // The per-move steps of obstacles and active elements; true when all are done.
    bool prepareTurn();
    void resetCicleFlags();
    bool checkGameEnd();
    void checkBoardSwitch();
    void showPraise(TextType kind);
    // What must hold at rest; an empty answer when it all does, else one line per fault.
    std::string validateAtRest() const;
    // Steps that belong to the obstacles, collectibles, active elements, conveyors, hints
    // and bonus time; each answers whether it started something.
    void processWithMark();
    bool processWithDropItem();
    CandySprite* getFox() const;
    bool checkSmallDoors();
    bool checkLargeSrcDoor();
    bool processWithConveyor();
    bool processWithFrozen();
    bool processWithSeed();
    bool processWithPackage();
    bool processWithFlux();
    bool processWithSnake();
    bool processWithBombRotation();
    bool processWithMaker();
    bool processWithCannon();
    bool canBeShowHint();
    void showHints();
    void clearHints(bool all);
    void shuffling();
    void startBonusTime();

    // ----- the turn and the work in flight
    // StateAnimating while work that holds the turn is in flight; otherwise StateOff,
    // StatePlay or StateBoosterTarget as the play scene and the booster bar set it. Work
    // that ends never starts a board that was not playing.
    std::int32_t getTurnState() const;
    // The board plays (resolves and takes swaps) / stops playing (a board switch, the end).
    void startPlay();
    void stopPlay();
    // A booster is armed: the next touch picks its cell. Cancelling returns to play.
    void awaitBoosterTarget();
    void cancelBoosterTarget();
    // Work in flight, counted where it starts and released where it ends (BoardActivity).
    void holdTurn(Work work);
    void releaseTurn(Work work);
    // Work with one owner that is running or not (the fox's walk, a belt step).
    void setWork(Work work, bool running);
    BoardActivity::Ticket beginWork(Work work);
    const BoardActivity& activity() const { return activity_; }
    // The loop does not resolve for `seconds` (a cannon ball leaving, a rotating bomb's far
    // cells); a shorter hold never shortens a longer one.
    void holdFor(float seconds);
    float holdTimeLeft() const { return holdTime_; }

    bool ready = false;
    bool playerMoved = false;
    bool conveyorStepDone = false;
    bool frozenStepDone = false;
    bool seedStepDone = false;
    bool packageStepDone = false;
    bool fluxStepDone = false;
    float idleTime = 0.0f;
    bool bonusStarted = false;
    bool endReported = false;
    bool moveCheckDone = false;
    // The play scene serving this board: end reports, board switch, booster bar. May be null.
    BoardHost* host = nullptr;
    bool switchDone = false;
    bool tutorialActive = false;

    // ----- Board construction (tiles, borders, overlays, marks, start fill)
    // Registers the touch handlers when the board enters the screen.
    void onEnter() override;
    // When the board's tree is cleaned up (its scene replaced, the program ending) the ends
    // of its effects and labels will not run: what they still owe the factory goes back.
    void cleanup() override;
    void setBorders();
    void initFill();
    // The start sequence when the board is shown: a later board opens its large door; the
    // first one wiggles its paws, then shows the tutorial.
    void prepareBoard();
    void showTutorial();
    void playLargeDesDoor();
    // Way and conveyor lists of the ground pieces; they link cells once the movers exist.
    void composeByWayList();
    void composeConveyorList();
    void updateGoldImage();
    // The portal partner of cell (row, col): the first other non-hole cell with the same
    // portal number, row by row; null when none.
    Cell* getHolePair(std::int32_t row, std::int32_t col) const;
    std::int32_t getCellCType(const Cell* cell) const;
    // The cell under `point` (board space), truncating towards zero; answers whether it is
    // inside the used area.
    bool getInBoardPos(engine::Vec2 point, IntVec2* out) const;
    Cell* getTouchCell(float x, float y) const;
    bool getNeighborPos(const IntVec2& pos, Direction dir, IntVec2* out) const;
    // The direction from `from` to its neighbour `to`; None when they are not neighbours.
    Direction getDirection(const Cell* from, const Cell* to) const;
    // Mark pieces of the board, in creation order.
    List<CandySprite*> marks;
    bool hasTutorial = false;
    // Cells already covered by a mark; shared by all boards, cleared when one is built.
    static bool markFindingMatrix[kGrid][kGrid];

    // ----- Match detection
    // Fills the kernel tables for the whole board; true when some cell has a kernel.
    bool composeMatchingKernel();
    bool isKernelMatching(std::int32_t row, std::int32_t col, bool& rubic, bool& tbomb, bool& xbomb,
                          bool& hline, bool& vline, bool& fly, bool& normal);
    std::int32_t canBeBroken(IntVec2 pos, CandyList* list, bool unused = false,
                             std::int32_t* unused2 = nullptr);
    void findSamePath(std::int32_t row, std::int32_t col, CandyList* list);
    void removeUnnessaryItems(CandyList* list);
    void resetKernelMatching(CandyList* list);
    void resetCheckPath();
    // The match pass over a settled board; true when at least one group exploded.
    bool onAfterDrop();
    // The colour under which the piece on (row, col) matches: 1-6, 7 for keys, 0 for none.
    std::int32_t getMatchableColor(std::int32_t row, std::int32_t col) const;

    // ----- Swap input
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    // Whether a finger other than `touch` is down holding the selection.
    bool isAnotherFingerSelecting(const engine::Touch& touch) const;
    Direction getDirection(engine::Vec2 delta) const;
    std::int32_t canSwapCandies(const IntVec2& pos, Direction dir, CandySprite** other, bool commit,
                                bool anchorFirst, std::int32_t* unused = nullptr);
    void swapCandiesInternal(CandySprite* a, CandySprite* b);
    void prepareKernelsForSwap(const IntVec2& a, const IntVec2& b);
    bool hasKernelAt(const IntVec2& at);
    void afterPlaySwap(CandySprite* a, CandySprite* b);
    void playSwapAnimation(CandySprite* a, CandySprite* b, Callback done);
    void playNoSwapAnimation(CandySprite* a, CandySprite* b, Callback done);
    void playMergeAnimation(CandySprite* a, CandySprite* b, Callback done);
    void playNoMoveAnimation(CandySprite* piece);
    void startSwapMotion(CandySprite* a, CandySprite* b);
    void afterSwapMotion(CandySprite* a, CandySprite* b, float seconds, Callback done);
    void setTutMask(bool show);
    // The booster waiting for its target: whether it applies to `boosterTarget()`, and its use.
    bool canUseBooster();
    bool useBooster();
    // A piece leaves the board (death, conversion): the selection and queued groups let go
    // of it.
    void forgetPiece(const CandySprite* piece);
    // What the finger holds, changed only by the touch verbs above: the piece touched and
    // its cell, and the piece a drag would swap it with; null and (-1, -1) when none.
    CandySprite* selectedPiece() const { return selectedPiece_; }
    CandySprite* otherPiece() const { return otherPiece_; }
    IntVec2 touchCell() const { return touchCell_; }
    // The cell an armed booster was used on, until its use has ended.
    Cell* boosterTarget() const { return boosterTarget_; }
    engine::Node* tutorialLayer = nullptr;

    // ----- Hints and shuffle
    // The hinted swap: the piece to drag and the piece it would swap with; null when there
    // is no hint. The board holds a reference on both, so a piece that leaves the board
    // while it is hinted (a per-move step, a conversion) stays a valid object until the
    // hint is forgotten, and clearing the hint never reaches freed memory.
    engine::RefPtr<CandySprite> hintPiece;
    engine::RefPtr<CandySprite> hintTarget;
    // Whether `piece` still stands on this board (dead pieces leave `pieces` at once).
    bool isOnBoard(const CandySprite* piece) const;
    // The plain candies a shuffle may move, scanning the used area in row-major order.
    std::vector<CandySprite*> collectShufflePieces() const;
    bool isShuffleFree(const CandySprite* piece) const;

    // ----- Blockers and layered obstacles
    // Set when a frozen or seed overlay breaks; the spreading step of that turn then
    // spreads nothing, and clears the flag.
    bool frozenBrokenThisTurn = false;
    bool seedBrokenThisTurn = false;
    // Whether (row, col) is inside the board, not a hole, and holds ground (102 or 103).
    bool isGoldExist(std::int32_t row, std::int32_t col) const;
    // The cell frost spreads to next, or null (a random start, row-major, wrapping).
    Cell* getFrozenMakableCell();
    // The ground cell a seed spreads to next, or null (the same scan).
    Cell* getEmptySeedCell();
    // Puts a new overlay piece of `kind` on `cell`: centred, scaled, in `layer`, in the
    // cell's fixed pieces; the caller sets the cell's flag.
    CandySprite* addOverlayPiece(Cell& cell, CandyAndTargetID kind, engine::Node* layer);

    // ----- Conveyors
    // The belts of the board, each a list of its cells in travel order (the last passes on
    // to the first); built once by composeConveyorList, owned by the board.
    OwningList<List<Cell*>> conveyors;
    // Where a piece re-entering `cell` from the end of its belt appears before it slides in:
    // the centre of the cell one step back against the cell's exit (possibly off the
    // board); (-1, -1) for a null cell or one without a conveyor.
    engine::Vec2 getNormalPosBeforeConveyorCell(Cell* cell) const;

    // ----- Collectibles, doors and movers
    // The fox's tracks, each a list of way cells in travel order: the track the fox stands
    // on first, the track ending at the treasure last, the stages between them in the
    // order the level lists them. Built once by composeByWayList, owned by the board.
    OwningList<List<Cell*>> ways;
    // Small door pairs opened so far; stage `openedSmallDoors` is the one the fox is on.
    std::int32_t openedSmallDoors = 0;
    // Cells already put on a track while composeByWayList runs.
    bool wayVisited[kGrid][kGrid] = {};
    // Follows the track from `start` through its forward side (mode 0, appending each
    // cell reached to `list`) or its backward side (mode 1, inserting at the front).
    void queryByWayList(Cell* start, List<Cell*>* list, int mode);
    // The way cell next to `cell` on `side` that is open back towards it, or null.
    Cell* wayNeighbor(const Cell* cell, Direction side) const;
    // Small doors: the key target opens them pair by pair (the target bar asks).
    void openNextSmallSrcDoor();
    bool isTargetSmallDoor() const;
    bool isSmallDoorAllOpened() const;
    // The first cell of the track after the one holding `cell` (the destination door of
    // the next stage); null when `cell` is on no track or on the last one.
    Cell* getNextSmallDoor(const Cell* cell) const;
    // The first way cell outside the large destination door on the fox's way out.
    Cell* getNextToLargeDesDoorCell() const;
    // The first piece of `kind` on the used area in row-major order, or null.
    CandySprite* findFirstPiece(CandyAndTargetID kind) const;
    // Makes this board the one whose small doors the target bar opens.
    void claimDoorGate();

    // ----- Special candies and combinations
    // The blast area of `reason` around (row, col); nothing for a reason without one.
    void explodeCandiesSpecially(std::int32_t row, std::int32_t col, ExplosionReason reason,
                                 bool withCentre);
    // The blast areas. Each collects its cells, shows its effect and sound and delivers
    // BySpecial to every cell after that cell's delay; `withCentre` adds (row, col) itself.
    void explodeCandies_HLine(std::int32_t row, std::int32_t col, bool withCentre);
    void explodeCandies_VLine(std::int32_t row, std::int32_t col, bool withCentre);
    void explodeCandies_HVLIne(std::int32_t row, std::int32_t col, bool withCentre);
    // The cross of the line booster: its lines pass through ores.
    void explodeCandies_HVLIne_ByBooster(std::int32_t row, std::int32_t col, bool withCentre);
    void explodeCandies_SmallLBomb(std::int32_t row, std::int32_t col, bool withCentre);
    void explodeCandies_XBomb(std::int32_t row, std::int32_t col, bool withCentre);
    void explodeCandies_LargeBomb(std::int32_t row, std::int32_t col, bool withCentre);
    void explodeCandies_XBombHVMixed(std::int32_t row, std::int32_t col, bool withCentre);
    // A bomb and a line swapped together: the 3 x 3 square now, three columns 0.4 s later,
    // three rows 0.4 s after that; the turn loop waits meanwhile.
    void explodeCandies_LBombHVMixed(std::int32_t row, std::int32_t col);
    // The ripple a line blast of `kind` sends through the other rows or columns.
    void shockCandies(std::int32_t row, std::int32_t col, CandyAndTargetID kind);
    // What two swapped specials do together: `moved` is the piece the player dragged.
    void combineSwappedSpecials(CandySprite* moved, CandySprite* partner);
    // Every piece on the used area, row by row, for which `predicate` holds.
    void getAliveCandies2(const std::function<bool(CandySprite*)>& predicate,
                          List<CandySprite*>& out) const;

    // ----- Active board elements (makers, flux pieces, cannons, rotating bombs, bases)
    // Appends every cell of the used area (holes included) for which `predicate` holds, in
    // row-major order.
    void getCellsTo(const std::function<bool(Cell*)>& predicate, List<Cell*>& out) const;
    // A cannon's shot from (row, col) towards `facing`: every cell on the way, its own
    // first, takes a cannon hit 0.1 s per cell of distance later.
    void explodeCandies_ByCannon(std::int32_t row, std::int32_t col, Direction facing);
    // The blast of a rotating bomb whose square is centred on (row, col): every other cell
    // of the board after 2.5 s plus 0.1 s per cell of distance.
    void explodeCandies_ByBombRotation(float row, float col);
    // The 3 x 3 blast a base's fly drops on (row, col).
    void explodeCandies_ByFireFly(std::int32_t row, std::int32_t col, bool withCentre);

    // ----- Board construction, match detection and swap input: the steps behind the
    // members above (public so tests can drive one step at a time)
    // The construction after the geometry, layers and grid, run by initWithLevel: links,
    // portals, sources, tiles, ground pieces, marks, overlays, the start fill; sets `ready`
    // and does nothing on a board that is already built.
    void composeBoard();
    void linkCells();
    void linkPortals();
    void composeCell(Cell& cell);
    void addTile(const Cell& cell, engine::Vec2 centre);
    void addGroundAnimations(const Cell& cell, engine::Vec2 centre);
    void addGroundSprite(std::string_view image, engine::Vec2 centre);
    void addMark(Cell& anchor);
    void addOverlays(Cell& cell, engine::Vec2 centre);
    bool isCoveredByLargePiece(std::int32_t row, std::int32_t col) const;
    void addCover(CandySprite* piece, CandyAndTargetID kind);
    Cell* beforeByWayCell(const Cell* cell) const;
    Cell* nextByWayCell(const Cell* cell) const;
    void addTutorialShade();
    engine::Node* addTutorialFinger(std::int32_t row, std::int32_t col, int order);
    void addTutorialCell(std::int32_t row, std::int32_t col);
    void animateTutorialFingers(const std::vector<engine::Node*>& fingers);
    // The group a swap makes where `arrived` now stands (`left` went the other way), queued
    // when `commit`; also the colour bomb swapped with a candy, paw or key.
    std::int32_t swapGroup(const IntVec2& at, CandySprite* left, CandySprite* arrived, bool commit,
                           bool anchorFirst);
    // The group of a swap check that does not commit, reset before each use.
    CandyList swapCheckGroup_;
    void queueSingle(CandySprite* piece, bool anchorFirst);
    // The held selection is still the piece under the finger on a board at rest.
    bool isSelectionCurrent() const;
    void touchBooster(engine::Vec2 location);
    bool selectPiece(engine::Vec2 location);
    void endTutorial();
    // One move spent: the level's counter, and the few-moves music at five or fewer.
    void countPlayerMove();
    void finishSwap(CandySprite* a, CandySprite* b, std::int32_t code);
    void finishNoSwap(CandySprite* a, CandySprite* b);

protected:
    Board();
    ~Board() override;

private:
    friend struct BoardTestAccess;

    std::int32_t turnState_ = StateOff;
    BoardActivity activity_;
    float holdTime_ = 0.0f;
    engine::Vec2 touchStart_;
    IntVec2 touchCell_{-1, -1};
    CandySprite* selectedPiece_ = nullptr;
    // The finger whose drags play the selection; -1 when none is down on the board.
    int selectingTouch_ = -1;
    CandySprite* otherPiece_ = nullptr;
    Cell* boosterTarget_ = nullptr;

    void dropSelection();
    void dropStaleSelection();
    void initGeometry();
    void initLayers();
    engine::Node* addLayer(int z);
    static void finishEffect(EffectNode* effect, bool returnToPool, const Callback& callback);

    // Cell index: the piece getCandy answers for each cell, valid while the pieces'
    // generation (PieceCoord) is the one it was built at.
    void rebuildCellIndex() const;
    // Swaps two pieces' entries when each is the only piece on its cell: what a rebuild
    // would give, without walking `pieces` (swap validation swaps and swaps back per pair).
    bool swapInCellIndex(const CandySprite* a, const CandySprite* b) const;
    mutable CandySprite* cellIndex_[kGrid][kGrid] = {};
    mutable std::uint8_t cellClaims_[kGrid][kGrid] = {};  // pieces standing on each cell
    mutable std::uint64_t cellIndexGeneration_ = ~std::uint64_t{0};
    // The account of piece states (getWholeCandyState): it depends on which pieces the board
    // holds, where they stand and their states, so it stays valid while both generations
    // (PieceCoord, PieceState) and the board's size are the ones it was taken at. The turn
    // loop asks it several times a frame and every frame at rest.
    struct PieceStateAccount {
        std::uint64_t coords = ~std::uint64_t{0};
        std::uint64_t states = ~std::uint64_t{0};
        std::int32_t rows = 0;
        std::int32_t cols = 0;
        std::int32_t whole = 0;
    };
    std::int32_t scanWholeCandyState() const;
    mutable PieceStateAccount stateAccount_;
    // The matchable colours of the last whole-board kernel pass that found no kernel, and
    // the generations (PieceCoord, MatchLook) and board size they were read at: while those
    // stand, every cell would read the same colour again.
    struct QuietStamp {
        std::uint64_t coords = ~std::uint64_t{0};
        std::uint64_t looks = ~std::uint64_t{0};
        std::int32_t rows = 0;
        std::int32_t cols = 0;
        bool operator==(const QuietStamp&) const = default;
    };
    QuietStamp currentQuietStamp() const;
    std::int32_t quietColours_[kGrid][kGrid] = {};
    bool quietColoursValid_ = false;
    QuietStamp quietStamp_;

    // Turn loop steps
    bool resolveOneKind();
    void updateBoosterBar();
    void runRestSteps();
    void runIdleSteps();
    void beginBonusTime();
    void endBonusTimeEffect(EffectNode* effect);
    void reportEnd();
};
