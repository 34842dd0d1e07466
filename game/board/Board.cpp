/*
 * Builds one board from a level, tracks which piece stands on which cell, and shows short-lived
 * effects and score labels over them. initWithLevel fixes the size first because the geometry
 * derives from it, then makes the layers and the grid before composeBoard does the rest. Pieces
 * enter through addChildCandy, which moves the shared PieceCoord generation on; getCandy compares
 * that with the stamp of its index and has rebuildCellIndex run when they differ. Effects and
 * labels carry their own ending as an action that hands them back, and cleanup reclaims what is
 * still handed out.
 */
#include "game/board/Board.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "engine/content/ClippingNode.h"
#include "engine/content/Label.h"
#include "engine/core/Actions.h"
#include "game/base/EffectNode.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"
#include "game/candies/CannonCandySprite.h"
#include "game/candies/FactoryTables.h"
#include "game/candies/SpawnManager.h"

namespace {

// Piece scale by the number of cells across (index 1-9); the smaller of the entries for
// the rows and the columns wins.
constexpr std::array<float, 10> kScaleTable = {0.0f, 3.5f, 3.4f, 1.45f, 1.4f,
                                               1.5f, 1.4f, 1.3f, 1.2f,  0.95f};

// A count outside 1-9 takes the nearest entry, so the zero at index 0 is never used as a scale.
float scaleEntry(std::int32_t count) {
    return kScaleTable[std::clamp(count, 1, 9)];
}

// The board must fit the 720-unit design width with this much room left over in all (its
// border drawing stands a little outside the cells): the table alone makes a board of 8
// columns 758 units wide.
constexpr float kDesignWidth = 720.0f;
constexpr float kSideMargin = 40.0f;

// This is the duration of the rise in seconds, not a distance. It equals hold plus fade, so the
// label stops moving just as it has faded out.
constexpr float kLabelRise = 1.0f;
constexpr float kLabelHold = 0.5f;
constexpr float kLabelFade = 0.5f;
constexpr int kLabelOutline = 2;
constexpr float kBlastLifetime = 1.0f;

// The cannon facing of a cell's orientation digit.
Direction facingOf(std::int32_t orientation) {
    // Digit 0 and values without a case face right.
    switch (orientation) {
        case 1:
            return Direction::Down;
        case 2:
            return Direction::Left;
        case 3:
            return Direction::Up;
        default:
            return Direction::Right;
    }
}

}  // namespace

// Only the width is checked against the design size; rows count through the table alone. For 8 x 8
// the table gives 1.2, but 680 / (79 x 8) is about 1.076 and wins, which makes a cell 85 units
// wide. For 9 x 9 the table's 0.95 is just below the fit of about 0.956 and wins.
float Board::scaleForCells(std::int32_t rowCount, std::int32_t colCount) {
    const float across = static_cast<float>(std::clamp(colCount, 1, kGrid));
    const float fitting = (kDesignWidth - kSideMargin) / (kBaseCellSize * across);
    return std::min({scaleEntry(colCount), scaleEntry(rowCount), fitting});
}

// The board has no level yet, so initWithLevel must follow before its cells are used. A caller
// that keeps the board must retain it or add it to a parent, because autorelease gives up the
// creating reference.
Board* Board::create() {
    auto* board = new Board();
    board->init();
    board->autorelease();
    return board;
}

Board::Board() = default;

Board::~Board() {
    if (SpawnManager* factory = SpawnManager::peekInstance()) {
        factory->dropPieceReferences(this);
    }
}

bool Board::initWithLevel(Level* source, std::int32_t index) {
    // Checked before any field is written, so a refused call leaves the board as it was.
    if (!source || index < 0 || index >= source->boardCount) {
        return false;
    }
    level = source;
    boardIndex = index;
    rows = std::clamp(source->height[index], 1, kGrid);
    cols = std::clamp(source->width[index], 1, kGrid);
    initGeometry();
    initLayers();
    // Takes all 81 entries, also those beyond rows and cols, which getCell hides through isInside.
    // An entry may be null.
    for (std::int32_t r = 0; r < kGrid; ++r) {
        for (std::int32_t c = 0; c < kGrid; ++c) {
            grid[r][c] = source->cell(r, c, index);
            if (grid[r][c]) {
                grid[r][c]->board = this;
            }
        }
    }
    composeBoard();
    return true;
}

void Board::initGeometry() {
    pieceScale = scaleForCells(rows, cols);
    cellSize = {kBaseCellSize * pieceScale, kBaseCellSize * pieceScale};
    // The centre of cell (0, 0), chosen so that the whole board is centred on the zero point of
    // `content`. With 8 x 8 cells of 85 units it is (-297.5, 297.5).
    origin = {-(cols - 1) * cellSize.width / 2, (rows - 1) * cellSize.height / 2};
}

void Board::initLayers() {
    content = engine::Node::create();
    content->setPosition(kContentX, kContentY);
    addChild(content);
    // Must exist before the clipper below, which takes it as its stencil.
    tileLayer = addLayer(kTileZ);
    borderLayer = addLayer(kBorderZ);
    groundLayer = addLayer(kGroundZ);
    markLayer = addLayer(kMarkZ);
    jellyLayer = addLayer(kJellyZ);
    dropExitLayer = addLayer(kDropExitZ);
    pieceLayer = addLayer(kPieceZ);
    seedLayer = addLayer(kSeedZ);
    gardenLayer = addLayer(kGardenZ);
    foxLayer = addLayer(kFoxZ);
    frozenLayer = addLayer(kFrozenZ);
    wireLayer = addLayer(kWireZ);
    snakeLayer = addLayer(kSnakeZ);
    effectLayer = addLayer(kEffectZ);
    effectLayer2 = addLayer(kEffect2Z);
    effectLayer3 = addLayer(kEffect3Z);
    // Pieces outside the cells (entering from a source above the board) stay invisible.
    clipper = engine::ClippingNode::create(tileLayer);
    pieceLayer->addChild(clipper);
}

engine::Node* Board::addLayer(int z) {
    engine::Node* layer = engine::Node::create();
    content->addChild(layer, z);
    return layer;
}

// There is no range check: row -1 gives the spot one cell above the top row.
engine::Vec2 Board::getCellCenter(std::int32_t row, std::int32_t col) const {
    return {origin.x + float(col) * cellSize.width, origin.y - float(row) * cellSize.height};
}

engine::Vec2 Board::getLargeCellCenter(std::int32_t row, std::int32_t col) const {
    const engine::Vec2 topLeft = getCellCenter(row, col);
    return {topLeft.x + cellSize.width / 2, topLeft.y - cellSize.height / 2};
}

CandySprite* Board::addNewCandy(std::int32_t row, std::int32_t col, CandyAndTargetID id,
                                std::int32_t orientation) {
    CandySprite* piece = SpawnManager::getInstance()->spawnCandySprite(id, this, 0);
    piece->setPosition(piece->isLarge ? getLargeCellCenter(row, col) : getCellCenter(row, col));
    piece->setScale(pieceScale);
    // The cell is set before addChildCandy, so the piece already has its place when it joins
    // `pieces`.
    piece->row = row;
    piece->col = col;
    if (auto* cannon = dynamic_cast<CannonCandySprite*>(piece)) {
        cannon->setFacing(facingOf(orientation));
    }
    addChildCandy(piece);
    return piece;
}

void Board::addChildCandy(CandySprite* piece) {
    // The fox layer lies outside the clipper, so the tile stencil does not cut the fox.
    if (piece->getType() == CandyAndTargetID::Fox) {
        foxLayer->addChild(piece, kFoxPieceZ);
    } else {
        clipper->addChild(piece);
    }
    pieces.add(piece);
    // Makes the cell index stale; without this getCandy could go on answering from an index that
    // lacks the new piece.
    PieceCoord::touch();
}

// Walks `pieces` in order, so where two pieces claim a cell the first one keeps it, as in
// scanForCandy.
void Board::rebuildCellIndex() const {
    for (auto& line : cellIndex_) {
        std::fill(std::begin(line), std::end(line), nullptr);
    }
    for (auto& line : cellClaims_) {
        std::fill(std::begin(line), std::end(line), std::uint8_t{0});
    }
    for (CandySprite* piece : pieces) {
        const std::int32_t span = piece->isLarge ? 2 : 1;
        for (std::int32_t r = piece->row; r < piece->row + span; ++r) {
            for (std::int32_t c = piece->col; c < piece->col + span; ++c) {
                // A 2 x 2 piece may reach past the used area: at (8, 8) on a 9 x 9 board only one
                // of its four cells is indexed, and the others would fall outside the arrays.
                if (!isInside(r, c)) {
                    continue;
                }
                if (!cellIndex_[r][c]) {
                    cellIndex_[r][c] = piece;
                }
                if (cellClaims_[r][c] < 2) {
                    ++cellClaims_[r][c];  // one or more than one is all that is asked
                }
            }
        }
    }
    cellIndexGeneration_ = PieceCoord::generation();
}

bool Board::swapInCellIndex(const CandySprite* a, const CandySprite* b) const {
    // The entries are found through the pieces' present cells, so those must still agree with the
    // index. Each claim count must be 1, because a second piece on either cell could be the one a
    // rebuild puts there. On false nothing has changed; on true the counts stay right, as both
    // cells still hold one piece.
    if (cellIndexGeneration_ != PieceCoord::generation() || a->isLarge || b->isLarge ||
        !isInside(a->row, a->col) || !isInside(b->row, b->col)) {
        return false;
    }
    CandySprite*& atA = cellIndex_[a->row][a->col];
    CandySprite*& atB = cellIndex_[b->row][b->col];
    if (atA != a || atB != b || cellClaims_[a->row][a->col] != 1 ||
        cellClaims_[b->row][b->col] != 1) {
        return false;
    }
    std::swap(atA, atB);
    return true;
}

CandySprite* Board::scanForCandy(std::int32_t row, std::int32_t col) const {
    if (!isInside(row, col)) {
        return nullptr;
    }
    for (CandySprite* piece : pieces) {
        const bool onRow = row == piece->row || (piece->isLarge && row == piece->row + 1);
        const bool onCol = col == piece->col || (piece->isLarge && col == piece->col + 1);
        if (onRow && onCol) {
            return piece;
        }
    }
    return nullptr;
}

// Counts what getCandy answers, so a piece sharing a cell with an earlier one in `pieces` is not
// counted there.
std::int32_t Board::getCandyCount(CandyAndTargetID id) const {
    std::int32_t count = 0;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const CandySprite* piece = getCandy(r, c);
            count += piece && piece->getType() == id ? 1 : 0;
        }
    }
    return count;
}

void Board::cleanup() {
    // The base class goes first, so that the pending endings are gone before the factory takes the
    // effects and labels back.
    engine::Layer::cleanup();
    SpawnManager::reclaimHandedOut(this);
}

void Board::showEffect(EffectNode* effect, engine::Vec2 position, float lifetime, float scale,
                       bool returnToPool, Callback callback) {
    if (!effect) {
        return;
    }
    effect->setPosition(position);
    // finishEffect hides an effect before returning it, so one reused from the pool has to be made
    // visible again.
    effect->setVisible(true);
    effect->setScale(scale * pieceScale);
    effectLayer->addChild(effect);
    effect->showEffect();
    auto* end = engine::CallFunc::create(
        [effect, returnToPool, callback] { finishEffect(effect, returnToPool, callback); });
    effect->runAction(engine::Sequence::create(engine::DelayTime::create(lifetime), end));
}

void Board::showEffectDelay(EffectNode* effect, engine::Vec2 position, float delay, float lifetime,
                            float scale, bool returnToPool, Callback callback) {
    if (!effect) {
        return;
    }
    effect->setVisible(false);
    effect->setScale(scale * pieceScale);
    effect->setPosition(position);
    effectLayer->addChild(effect);
    // Starts while the effect is still hidden. With delay 0.5 and lifetime 1 it appears at 0.5 s,
    // already half a second into its play, and is taken away at 1.5 s.
    effect->showEffect();
    auto* end = engine::CallFunc::create(
        [effect, returnToPool, callback] { finishEffect(effect, returnToPool, callback); });
    effect->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                               engine::Show::create(),
                                               engine::DelayTime::create(lifetime), end));
}

// The callback runs first, while the effect is still in its layer. It is a reference into the
// action running on the effect, so do not use it after the removal below.
void Board::finishEffect(EffectNode* effect, bool returnToPool, const Callback& callback) {
    if (callback) {
        callback();
    }
    // The reference handed out with the effect is still ours: it goes back to the pool or
    // is dropped.
    effect->removeFromParent();
    effect->setVisible(false);
    if (returnToPool) {
        SpawnManager::getInstance()->returnEffect(effect);
    } else {
        effect->release();
    }
}

void Board::showScoreLabel(std::int32_t points, engine::Vec2 position, std::int32_t colour) {
    engine::Label* label = SpawnManager::getInstance()->spawnScoreLabel(points);
    label->setPosition(position);
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline(scoreOutlineColour(colour % 10), kLabelOutline);
    effectLayer2->addChild(label);
    // Stops the label at most one cell above the centre of the top row. With 85-unit cells, a
    // label starting on that centre rises the full 85, and one starting 42.5 above it rises only
    // 42.5.
    const float rise = std::min(cellSize.height, cellSize.height + origin.y - position.y);
    auto* fade = engine::Sequence::create(engine::DelayTime::create(kLabelHold),
                                          engine::FadeOut::create(kLabelFade));
    auto* done = engine::CallFunc::create([label] {
        label->removeFromParent();
        SpawnManager::getInstance()->returnScoreLabel(label);
    });
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kLabelRise, {0, rise}), fade), done));
}

void Board::showExplosionAnimation(std::int32_t row, std::int32_t col, ExplosionReason reason,
                                   CandyAndTargetID kind) {
    float scale = 0;
    switch (reason) {
        case ExplosionReason::ByDefault:
        case ExplosionReason::HLine:
        case ExplosionReason::VLine:
        case ExplosionReason::XBomb:
        case ExplosionReason::SmallLBomb:
            scale = 1;
            break;
        case ExplosionReason::BombBomb:
            scale = 2;
            break;
        default:
            // Leaves before an effect is spawned, so nothing is taken from the factory for the
            // other reasons.
            return;
    }
    // showEffect multiplies by pieceScale as well, so BombBomb on a 9 x 9 board is drawn at 2 x
    // 0.95 = 1.9.
    showEffect(
        SpawnManager::getInstance()->spawnCandyExplosionEffect(ExplosionAnimType::Candy, kind),
        getCellCenter(row, col), kBlastLifetime, scale);
}
