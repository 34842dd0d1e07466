// The board's construction after the geometry and layers: links, portals, sources, tiles,
// ground pieces, marks and overlays, then the start fill.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/content/Sprite.h"
#include "game/board/Board.h"
#include "game/board/BoardImages.h"
#include "game/board/CandySource.h"
#include "game/board/CellCode.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"
#include "game/candies/MarkCandySprite.h"
#include "game/candies/SpawnManager.h"

// Cells already covered by a mark in the current build. The table is static, so boards share it,
// and composeBoard clears it before it is read.
bool Board::markFindingMatrix[kGrid][kGrid] = {};

namespace {

constexpr std::uint8_t kTileOpacity = 160;

// Scales `node` so that its content fills exactly `size` (nothing for an empty frame).
void fitTo(engine::Node* node, engine::Size size) {
    // Width and height are scaled apart, so the picture may be stretched: content of 50 x 100
    // fitted to 80 x 80 gets the factors 1.6 and 0.8.
    const engine::Size own = node->getContentSize();
    if (own.width > 0 && own.height > 0) {
        node->setScale(size.width / own.width, size.height / own.height);
    }
}

// Overlay pieces of a cell, in the order they are made and hit.
struct Overlay {
    std::int32_t id;
    engine::Node* layer;
};

}  // namespace

void Board::onEnter() {
    engine::Layer::onEnter();
    setTouchEnabled(true);
    scheduleUpdate();
}

// Links come first, then the ways, then one pass over the cells, then the fill. The pass therefore
// works on cells that are already linked, and composeCell can ask for the way cells before and
// after its own. The ready flag turns true at the very end, so until then the board counts as
// unbuilt.
void Board::composeBoard() {
    if (ready) {
        return;  // built once, by initWithLevel
    }
    std::memset(markFindingMatrix, 0, sizeof(markFindingMatrix));
    ready = false;
    linkCells();
    linkPortals();
    composeByWayList();
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t col = 0; col < cols; ++col) {
            Cell* cell = grid[row][col];
            if (cell && !cell->isHole) {
                composeCell(*cell);
            }
        }
    }
    touchCell_ = {-1, -1};
    lastGroupSize = 0;
    selectedPiece_ = nullptr;
    initFill();
    composeConveyorList();
    ready = true;
}

// Holes get their links too; just empty grid slots are skipped. The right and down links stop at
// the board's used size: with 7 columns, column 6 has no right neighbour.
void Board::linkCells() {
    for (std::int32_t row = 0; row < kGrid; ++row) {
        for (std::int32_t col = 0; col < kGrid; ++col) {
            Cell* cell = grid[row][col];
            if (!cell) {
                continue;
            }
            cell->board = this;
            cell->up = row > 0 ? grid[row - 1][col] : nullptr;
            cell->left = col > 0 ? grid[row][col - 1] : nullptr;
            cell->right = col < cols - 1 ? grid[row][col + 1] : nullptr;
            cell->down = row < rows - 1 ? grid[row + 1][col] : nullptr;
            if (cell->isSource) {
                auto* source = new CandySource();
                // The source is set up once this cell's own links stand, but this loop has not yet
                // linked the cells later in row-major order.
                source->initWithCell(cell, this, level);
                cell->source = source;
                sources.add(source);
            }
        }
    }
}

void Board::linkPortals() {
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t col = 0; col < cols; ++col) {
            Cell* cell = grid[row][col];
            if (cell && !cell->isHole && (cell->portalEntry >= 1 || cell->portalExit >= 1)) {
                if (Cell* pair = getHolePair(row, col)) {
                    cell->holePair = pair;
                }
            }
        }
    }
}

// Scans row by row and returns the first other cell with the same number, where the number is the
// larger of entry and exit: a cell with entry 3 and exit 0 finds one with exit 3. Whether the
// partner is an entry or an exit is not compared, so a number should stand on exactly two cells.
Cell* Board::getHolePair(std::int32_t row, std::int32_t col) const {
    const Cell* self = getCell(row, col);
    if (!self) {
        return nullptr;
    }
    const std::int32_t number = std::max(self->portalEntry, self->portalExit);
    if (number < 1) {
        return nullptr;
    }
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            Cell* other = grid[r][c];
            if (other && other != self && !other->isHole &&
                std::max(other->portalEntry, other->portalExit) == number) {
                return other;
            }
        }
    }
    return nullptr;
}

void Board::composeCell(Cell& cell) {
    const engine::Vec2 centre = getCellCenter(cell.row, cell.col);
    addTile(cell, centre);
    addGroundAnimations(cell, centre);
    if (cell.isTutorialCell) {
        hasTutorial = true;
    }
    addGroundSprite(conveyorImage(cell.conveyorType), centre);
    addGroundSprite(wayImage(cell, beforeByWayCell(&cell), nextByWayCell(&cell)), centre);
    // Only digits 1-8 name a mark; the loader refuses others, a hand-built level may not.
    if (cell.markType >= 1 && cell.markType <= cellcode::kLastMark &&
        !markFindingMatrix[cell.row][cell.col]) {
        addMark(cell);
    }
    addOverlays(cell, centre);
}

void Board::addTile(const Cell& cell, engine::Vec2 centre) {
    auto* tile = engine::Sprite::createWithSpriteFrameName(tileImage(cell.row, cell.col));
    tile->setPosition(centre);
    fitTo(tile, cellSize);
    tile->setOpacity(kTileOpacity);
    tileLayer->addChild(tile);
}

// Portal entries and drop exits sit on the lower edge of the cell, portal exits on the upper one:
// with a centre at y 200 and a height of 70, that is y 165 and y 235. A cell with both portal
// numbers shows just the entry.
void Board::addGroundAnimations(const Cell& cell, engine::Vec2 centre) {
    SpawnManager* factory = SpawnManager::getInstance();
    const engine::Vec2 lowerEdge{centre.x, centre.y - cellSize.height / 2};
    const engine::Vec2 upperEdge{centre.x, centre.y + cellSize.height / 2};
    const auto place = [this](engine::Node* node, engine::Vec2 at, engine::Node* layer) {
        if (node) {
            node->setPosition(at);
            node->setScale(pieceScale);
            layer->addChild(node);
        }
    };
    if (cell.isDropExit) {
        place(factory->createAnimationSprite(AnimationSpriteType::DropBox), lowerEdge,
              dropExitLayer);
    }
    if (cell.portalEntry >= 1) {
        place(factory->createAnimationSprite(AnimationSpriteType::HoleEnter), lowerEdge,
              groundLayer);
    } else if (cell.portalExit >= 1) {
        place(factory->createAnimationSprite(AnimationSpriteType::HoleOut), upperEdge, groundLayer);
    }
}

void Board::addGroundSprite(std::string_view image, engine::Vec2 centre) {
    if (image.empty()) {
        return;
    }
    auto* sprite = engine::Sprite::createWithSpriteFrameName(image);
    sprite->setPosition(centre);
    fitTo(sprite, cellSize);
    groundLayer->addChild(sprite);
}

// The anchor is the cell with the lowest row and column of the area. The mark is centred between
// the first and last covered cells, so an area of 1 row and 2 columns at column 3 sits on the edge
// between columns 3 and 4.
void Board::addMark(Cell& anchor) {
    const cellcode::MarkArea area = cellcode::markArea(anchor.markType);
    CandySprite* piece = SpawnManager::getInstance()->spawnCandySprite(
        toCandyId(idValue(CandyAndTargetID::Mark) - 1 + anchor.markType), this, 0);
    piece->row = anchor.row;
    piece->col = anchor.col;
    const engine::Vec2 first = getCellCenter(anchor.row, anchor.col);
    const engine::Vec2 last = getCellCenter(anchor.row + area.rows - 1, anchor.col + area.cols - 1);
    piece->setPosition({(first.x + last.x) / 2, (first.y + last.y) / 2});
    piece->setScale(pieceScale);
    auto* mark = dynamic_cast<MarkCandySprite*>(piece);
    for (std::int32_t r = anchor.row; r < anchor.row + area.rows; ++r) {
        for (std::int32_t c = anchor.col; c < anchor.col + area.cols; ++c) {
            Cell* covered = getCell(r, c);
            if (!covered) {
                continue;  // the level checker keeps marks inside the board
            }
            if (mark) {
                mark->cells.add(covered);
            }
            // Copying the type makes a covered cell look like an anchor too; the matrix is what
            // stops composeCell from making a second mark there. This works because the area grows
            // down and right, so the row-major pass meets the anchor first.
            covered->markType = anchor.markType;
            markFindingMatrix[r][c] = true;
        }
    }
    markLayer->addChild(piece);
    marks.add(piece);
}

// Levels become ids by counting up: jelly 2 is Jelly + 1, garden 1 is Seed + 1. The belt step
// reads garden levels back counting from Garden, so Garden has to be the id right after Seed.
void Board::addOverlays(Cell& cell, engine::Vec2 centre) {
    const std::array<Overlay, 6> overlays = {{
        {cell.jelly >= 1 ? idValue(CandyAndTargetID::Jelly) - 1 + cell.jelly : 0, jellyLayer},
        {cell.hasSeed ? idValue(CandyAndTargetID::Seed) : 0, seedLayer},
        {cell.garden >= 1 ? idValue(CandyAndTargetID::Seed) + cell.garden : 0, gardenLayer},
        {cell.isFrozen ? idValue(CandyAndTargetID::Frozen) : 0, frozenLayer},
        {cell.hasWire ? idValue(CandyAndTargetID::Wired) : 0, wireLayer},
        {cell.hasSnake ? idValue(CandyAndTargetID::Snake) : 0, snakeLayer},
    }};
    for (const Overlay& overlay : overlays) {
        if (overlay.id == 0) {
            continue;
        }
        CandySprite* piece =
            SpawnManager::getInstance()->spawnCandySprite(toCandyId(overlay.id), this, 0);
        piece->setPosition(centre);
        piece->row = cell.row;
        piece->col = cell.col;
        piece->setScale(pieceScale);
        overlay.layer->addChild(piece);
        cell.addFixed(piece);
    }
}

// Null and holes read as type 0, so the belt code can ask about a neighbour without checking it
// first.
std::int32_t Board::getCellCType(const Cell* cell) const {
    return cell && !cell->isHole ? cell->conveyorType : 0;
}
