// What the board gives its pieces: geometry, layers, placement and lookups, and the
// functions that show effects for a while.
#include <gtest/gtest.h>

#include "PiecesFixture.h"
#include "engine/content/ClippingNode.h"
#include "game/base/EffectNode.h"

namespace {

// Adds nothing to the shared pieces fixture except a suite name of its own. Each test calls
// makeBoard first with the size it needs, because the board's scale, cell size and origin all
// follow from the rows and columns.
class BoardPiecesTest : public PiecesTest {};

// The table, but never wider than the design width less a margin: eight columns at the
// table's 1.2 would be 758 units wide on a 720-unit screen.
TEST_F(BoardPiecesTest, GeometryFollowsTheScaleTable) {
    struct Case {
        int rows, cols;
        float scale;
    };
    // The 6 x 8 case is the one where the width limit takes over: 1.2 * 79 * 8 is 758.4, above the
    // 680 units allowed, so the scale becomes 680 / 632, about 1.076. Its neighbours in size stay
    // under the limit and keep their table value: 8 x 7 at 1.2 is 663.6 wide, and 9 x 9 at 0.95 is
    // 675.45.
    const Case cases[] = {{5, 4, 1.4f},
                          {9, 9, 0.95f},
                          {3, 9, 0.95f},
                          {1, 1, 3.5f},
                          {2, 3, 1.45f},
                          {7, 5, 1.3f},
                          {6, 8, 680.0f / (79 * 8)},
                          {8, 7, 1.2f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Board::scaleForCells(c.rows, c.cols), c.scale) << c.rows << "x" << c.cols;
    }
    makeBoard(5, 4);
    EXPECT_FLOAT_EQ(board->pieceScale, 1.4f);
    // A cell is 79 units before scaling, so at 1.4 it measures 110.6 both ways.
    EXPECT_FLOAT_EQ(board->cellSize.width, 110.6f);
    EXPECT_FLOAT_EQ(board->cellSize.height, 110.6f);
    // The origin is the centre of cell (0, 0), not a corner of the board. Four columns put their
    // centres at -1.5, -0.5, 0.5 and 1.5 cells from the middle, five rows at 2 down to -2, as y
    // falls while the row number grows. The last cell therefore mirrors the origin.
    EXPECT_FLOAT_EQ(board->origin.x, -1.5f * 110.6f);
    EXPECT_FLOAT_EQ(board->origin.y, 2.0f * 110.6f);
    const engine::Vec2 last = board->getCellCenter(4, 3);
    EXPECT_FLOAT_EQ(last.x, 1.5f * 110.6f);
    EXPECT_FLOAT_EQ(last.y, -2.0f * 110.6f);
    EXPECT_EQ(board->content->getPosition(), (engine::Vec2{360, 640}));
    // Valid rows are 0 to 4 and valid columns 0 to 3, so these two ask for the first index past
    // each edge. The answer there is null, which callers can test for.
    EXPECT_EQ(board->getCell(5, 0), nullptr);
    EXPECT_EQ(board->getCell(0, 4), nullptr);
    EXPECT_EQ(board->getCell(4, 3), level->cell(4, 3, 0));
}

TEST_F(BoardPiecesTest, LayersInTheirOrder) {
    makeBoard(6, 6);
    // The numbers are the drawing order, lowest first, so swapping two of them changes which layer
    // covers which.
    const std::pair<engine::Node*, int> layers[] = {
        {board->tileLayer, 4},    {board->borderLayer, 6},  {board->groundLayer, 7},
        {board->markLayer, 11},   {board->jellyLayer, 12},  {board->dropExitLayer, 15},
        {board->pieceLayer, 16},  {board->seedLayer, 17},   {board->gardenLayer, 18},
        {board->frozenLayer, 19}, {board->wireLayer, 20},   {board->snakeLayer, 21},
        {board->foxLayer, 23},    {board->effectLayer, 24}, {board->effectLayer3, 25},
        {board->effectLayer2, 26}};
    for (const auto& [layer, z] : layers) {
        ASSERT_NE(layer, nullptr) << z;
        EXPECT_EQ(layer->getParent(), board->content) << z;
        EXPECT_EQ(layer->getLocalZOrder(), z);
    }
    // Closes the list: a layer added to the content without an entry in the table above makes this
    // count fail.
    EXPECT_EQ(board->content->getChildrenCount(), 16u);
    // The clipper sits inside the piece layer, so it is not one of the sixteen. With the tile
    // layer as its stencil, the shape of the tiles decides where pieces inside the clipper are
    // drawn.
    EXPECT_EQ(board->clipper->getParent(), board->pieceLayer);
    EXPECT_EQ(board->clipper->getStencil(), board->tileLayer);
}

TEST_F(BoardPiecesTest, PiecesGoIntoTheirLayersAndAnswerForTheirCells) {
    makeBoard(6, 6);
    CandySprite* red = add(0, 0, 1);
    CandySprite* door = add(2, 3, 131);
    CandySprite* fox = add(5, 5, 127);
    EXPECT_EQ(red->getParent(), board->clipper);
    EXPECT_FLOAT_EQ(red->getScale(), board->pieceScale);
    // Unlike the red candy, the fox is not put into the clipper, so the tile stencil does not cut
    // it.
    EXPECT_EQ(fox->getParent(), board->foxLayer);
    EXPECT_EQ(fox->getLocalZOrder(), 300);
    EXPECT_EQ(door->getPosition(), board->getLargeCellCenter(2, 3));
    EXPECT_EQ((std::vector<CandySprite*>(board->pieces.begin(), board->pieces.end())),
              (std::vector<CandySprite*>{red, door, fox}));

    // A door added at (2, 3) covers two rows and two columns, with the given cell as its top left.
    // A lookup on any of the four has to give the same piece; (4, 4) and (2, 5), asked next, lie
    // just beyond it.
    for (const auto& [r, c] : {std::pair{2, 3}, {2, 4}, {3, 3}, {3, 4}}) {
        EXPECT_EQ(board->getCandy(r, c), door) << r << "," << c;
    }
    EXPECT_EQ(board->getCandy(4, 4), nullptr);
    EXPECT_EQ(board->getCandy(2, 5), nullptr);
    EXPECT_EQ(board->getCandy(-1, 0), nullptr);
    EXPECT_EQ(board->getCandy(6, 0), nullptr);
    // The count goes by covered cells and not by pieces, so the single door counts as 4.
    EXPECT_EQ(board->getCandyCount(toCandyId(131)), 4);
    add(4, 0, 1);
    // Asking for Color takes in both reds and leaves out the door and the fox.
    EXPECT_EQ(board->getCandyCount(CandyAndTargetID::Color), 2);
    EXPECT_EQ(board->getCandyCount(toCandyId(2)), 0);
    const CandyCounter& counter = *board;
    EXPECT_EQ(counter.getCandyCount(toCandyId(127)), 1);
}

TEST_F(BoardPiecesTest, ShowEffectPlaysForItsLifetimeThenReturnsIt) {
    makeBoard(9, 9);
    SpawnManager* factory = SpawnManager::getInstance();
    EffectNode* effect = factory->spawnEffect(17);
    int calls = 0;
    board->showEffect(effect, {12, 34}, 1.0f, 2.0f, true, [&] { ++calls; });
    EXPECT_EQ(effect->getParent(), board->effectLayer);
    EXPECT_EQ(effect->getPosition(), (engine::Vec2{12, 34}));
    // The given scale is a factor on top of the board's own: 2.0 times 0.95 on a 9 x 9 board makes
    // 1.9.
    EXPECT_FLOAT_EQ(effect->getScale(), 2.0f * board->pieceScale);
    EXPECT_TRUE(effect->isVisible());
    // The two advances look at 0.95 and 1.05 seconds, either side of the one second lifetime,
    // which leaves some room for the length of a frame.
    app->advance(0.95f);
    EXPECT_EQ(calls, 0);
    app->advance(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_FALSE(effect->isVisible());
    EXPECT_EQ(factory->pooledEffectCount(17), 1);
    // Taking the effect out again empties the pool and gives the test the reference that the next
    // showEffect call uses up. The zero count after that call then proves the effect did not go
    // back.
    EXPECT_EQ(factory->spawnEffect(17), effect) << "handed out again";

    // Without returning to the pool the reference is dropped instead.
    board->showEffect(effect, {0, 0}, 0.5f, 1.0f, false);
    app->advance(0.6f);
    EXPECT_EQ(factory->pooledEffectCount(17), 0);
    // A null effect is accepted; the test only needs this call to return.
    board->showEffect(nullptr, {0, 0}, 1.0f, 1.0f);
}

TEST_F(BoardPiecesTest, ShowEffectDelayStaysHiddenFirst) {
    makeBoard(9, 9);
    EffectNode* effect = SpawnManager::getInstance()->spawnEffect(1);
    bool done = false;
    board->showEffectDelay(effect, {5, 5}, 0.5f, 1.0f, 1.0f, true, [&] { done = true; });
    EXPECT_FALSE(effect->isVisible());
    EXPECT_EQ(effect->getParent(), board->effectLayer);
    // The lifetime starts after the delay, not with the call. At 0.45 seconds the effect is still
    // hidden, at 0.55 it shows, at 1.45 it is still playing, and at 1.55 it has ended, past 0.5 +
    // 1.0.
    app->advance(0.45f);
    EXPECT_FALSE(effect->isVisible());
    app->advance(0.1f);
    EXPECT_TRUE(effect->isVisible());
    app->advance(0.9f);
    EXPECT_FALSE(done);
    app->advance(0.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(SpawnManager::getInstance()->pooledEffectCount(1), 1);
}

TEST_F(BoardPiecesTest, BlastEffectScaleByReason) {
    makeBoard(9, 9);
    struct Case {
        ExplosionReason reason;
        float scale;  // 0: nothing shown
    };
    const Case cases[] = {{ExplosionReason::ByDefault, 1},  {ExplosionReason::HLine, 1},
                          {ExplosionReason::VLine, 1},      {ExplosionReason::XBomb, 1},
                          {ExplosionReason::SmallLBomb, 1}, {ExplosionReason::BombBomb, 2},
                          {ExplosionReason::ByNeighbor, 0}, {ExplosionReason::LargeBomb, 0}};
    for (const Case& c : cases) {
        board->showExplosionAnimation(3, 4, c.reason, toCandyId(41));
        if (c.scale == 0) {
            EXPECT_EQ(board->effectLayer->getChildrenCount(), 0u);
            continue;
        }
        ASSERT_EQ(board->effectLayer->getChildrenCount(), 1u);
        auto* effect = static_cast<EffectNode*>(board->effectLayer->getChildren()[0]);
        EXPECT_EQ(effect->getKind(), 27);
        EXPECT_FLOAT_EQ(effect->getScale(), c.scale * board->pieceScale);
        EXPECT_EQ(effect->getPosition(), board->getCellCenter(3, 4));
        // Each effect is waited out before the next case, since the cases share one layer and
        // expect to find exactly one child, or none, in it.
        app->advance(1.05f);
        EXPECT_EQ(board->effectLayer->getChildrenCount(), 0u);
    }
    // ByDefault showed an effect for kind 41 above, so here the kind alone is what leaves the
    // layer empty.
    board->showExplosionAnimation(3, 4, ExplosionReason::ByDefault, toCandyId(71));
    EXPECT_EQ(board->effectLayer->getChildrenCount(), 0u) << "a kind without an effect";
}

TEST_F(BoardPiecesTest, NeighboursReachOnlyTheKindsThatReact) {
    makeBoard(9, 9);
    bar->setScore(0);
    CandySprite* centre = add(4, 4, 2);
    CandySprite* plainAbove = add(3, 4, 3);
    CandySprite* pot = add(5, 4, 98);
    CandySprite* cannonRight = add(4, 5, 72);
    // The call is made directly, with no match or blast around it, so whatever happens to the
    // three neighbours comes from this reaction alone.
    centre->propagateToNeighbors();
    EXPECT_EQ(plainAbove->state, CandyState::Idle) << "plain candies ignore neighbours";
    EXPECT_FALSE(plainAbove->exploded);
    EXPECT_EQ(cannonRight->state, CandyState::Idle);
    EXPECT_FALSE(cannonRight->exploded);
    // The pot is reached: it loses a band or, with the plain reaction, dies.
    EXPECT_TRUE(pot->exploded || idValue(pot->type) == 97);
}

}  // namespace
