// The factory's pieces, its table lookups, its pools and score labels.
#include <gtest/gtest.h>

#include "PiecesFixture.h"
#include "engine/content/Label.h"
#include "game/base/EffectNode.h"
#include "game/candies/FactoryTables.h"
#include "game/candies/LBombCandySprite.h"

namespace {

// Googletest builds a new fixture object for each test, so the factory pointer is fetched anew
// each time. Tests that only deal with pools, tables or labels use the factory without making a
// board.
class FactoryTest : public PiecesTest {
protected:
    SpawnManager* factory = SpawnManager::getInstance();
};

TEST_F(FactoryTest, PiecesCarryTheFactoryReference) {
    makeBoard(9, 9);
    CandySprite* bomb = factory->spawnCandySprite(toCandyId(43), board, 1);
    ASSERT_NE(dynamic_cast<LBombCandySprite*>(bomb), nullptr);
    EXPECT_EQ(idValue(bomb->getType()), 43);
    EXPECT_TRUE(factory->holdsPiece(bomb));
    // The autorelease pool's reference and the factory's.
    EXPECT_EQ(bomb->getReferenceCount(), 2u);
    app->step();
    EXPECT_EQ(bomb->getReferenceCount(), 1u) << "only the factory keeps it after the frame";

    CandySprite* unassigned = factory->spawnCandySprite(toCandyId(8), board, 1);
    // Comparing typeid asks for exactly the base class; a dynamic_cast would also let a subclass
    // through.
    EXPECT_EQ(typeid(*unassigned), typeid(CandySprite));
    EXPECT_EQ(idValue(unassigned->getType()), 8);
    EXPECT_EQ(unassigned->getSpriteFrame(), nullptr) << "kind 8 has no look";
    EXPECT_EQ(unassigned->getChildrenCount(), 0u);
}

TEST_F(FactoryTest, ExplosionEffectTable) {
    struct Case {
        int kind;
        int effect;
    };
    // The table pairs a piece kind with its effect kind, and 0 stands for no effect. Many entries
    // sit next to a change, such as 6 with effect 1 and 7 with none, so a range that is one too
    // long or too short shows up.
    const Case cases[] = {
        {1, 1},    {6, 1},    {110, 1},  {11, 25}, {16, 25}, {21, 26},  {31, 28},  {41, 27},
        {46, 27},  {51, 29},  {54, 32},  {56, 34}, {61, 35}, {66, 40},  {92, 3},   {93, 2},
        {96, 2},   {97, 4},   {98, 5},   {99, 5},  {100, 6}, {101, 7},  {102, 12}, {103, 12},
        {104, 19}, {105, 64}, {128, 24}, {133, 8}, {134, 9}, {135, 10}, {139, 14}, {140, 15},
        {141, 11}, {143, 71}, {0, 0},    {7, 0},   {71, 0},  {76, 0},   {81, 0},   {91, 0},
        {106, 0},  {109, 0},  {111, 0},  {118, 0}, {127, 0}, {129, 0},  {132, 0},  {136, 0},
        {138, 0},  {142, 0},  {144, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(explosionEffectKind(c.kind), c.effect) << "kind " << c.kind;
    }
    // The spawn function follows the same table: kind 71 maps to 0 and gives null, kind 54 maps to
    // 32 and gives an effect of that kind.
    EXPECT_EQ(factory->spawnCandyExplosionEffect(1, toCandyId(71)), nullptr);
    EffectNode* fly = factory->spawnCandyExplosionEffect(1, toCandyId(54));
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->getKind(), 32);
    // A spawned effect belongs to the caller, who must either return it to the factory or release
    // it.
    fly->release();
}

TEST_F(FactoryTest, EffectsOutsideThePoolsAreMadeButNotKept) {
    EXPECT_EQ(factory->spawnEffect(90), nullptr);
    EXPECT_EQ(factory->spawnEffect(0), nullptr);
    EXPECT_EQ(factory->createEffect(0, true), nullptr);
    EffectNode* kept = factory->createEffect(90, true);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getKind(), 90);
    // No pool exists for kind 90, so returning it stores nothing, and the test still has to
    // release its own reference below.
    factory->returnEffect(kept);
    EXPECT_EQ(factory->pooledEffectCount(90), 0);
    kept->release();
    EXPECT_EQ(factory->spawnCandyConversionEffect(ConvertTo::ToFly, 0), nullptr);
}

TEST_F(FactoryTest, PoolsHandOutTheLastReturnedFirst) {
    EffectNode* a = factory->spawnEffect(25);
    EffectNode* b = factory->spawnEffect(25);
    ASSERT_NE(a, b);
    factory->returnEffect(a);
    factory->returnEffect(b);
    EXPECT_EQ(factory->pooledEffectCount(25), 2);
    // The pool works as a stack: a went in first and b second, so b comes out first. Both are in
    // the test's hands again afterwards and are released there.
    EXPECT_EQ(factory->spawnEffect(25), b);
    EXPECT_EQ(factory->spawnEffect(25), a);
    EXPECT_EQ(factory->pooledEffectCount(25), 0);
    a->release();
    b->release();
}

TEST_F(FactoryTest, FiveExplosionEffectsLoop) {
    EffectNode* spark = factory->spawnFiveExplosionEffect(79);
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(spark->isLoop());
    EXPECT_EQ(factory->spawnFiveExplosionEffect(0), nullptr);
    // Kind 92 is made here although spawnEffect gives null for 90, so this function is not bound
    // to the kinds that have pools.
    EffectNode* beyond = factory->spawnFiveExplosionEffect(92);
    ASSERT_NE(beyond, nullptr) << "any kind of 1 or more";
    EXPECT_TRUE(beyond->isLoop());
    spark->release();
    beyond->release();
}

TEST_F(FactoryTest, PreloadFillsToTheCountsAndTheTwoHundredFirstIsNew) {
    factory->preloadResources();
    EXPECT_EQ(factory->pooledEffectCount(1), 200);
    for (int kind : {25, 26, 27, 28}) {
        EXPECT_EQ(factory->pooledEffectCount(kind), 16) << kind;
    }
    for (int kind = 73; kind <= 80; ++kind) {
        EXPECT_EQ(factory->pooledEffectCount(kind), 30) << kind;
    }
    EXPECT_EQ(factory->pooledEffectCount(72), 0);
    EXPECT_EQ(factory->pooledLabelCount(), 16);
    // A pool of 200 grew from its room of 64 in steps of 16.
    EXPECT_EQ(factory->poolCapacity(1), 208);
    // Sixteen effects fit into the starting room of 64, so this pool did not grow. The pool of 200
    // took nine steps, 64 + 9 * 16 = 208, since eight would stop at 192.
    EXPECT_EQ(factory->poolCapacity(25), 64);

    std::vector<EffectNode*> taken;
    // The effects are kept in a list so that the next one can be compared with all 200, and so
    // that each reference can be given back later.
    for (int i = 0; i < 200; ++i) {
        taken.push_back(factory->spawnEffect(1));
    }
    EXPECT_EQ(factory->pooledEffectCount(1), 0);
    EffectNode* fresh = factory->spawnEffect(1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(std::find(taken.begin(), taken.end(), fresh), taken.end());
    EXPECT_EQ(fresh->getKind(), 1);
    taken.push_back(fresh);

    // A second preload tops up only what is missing; the level top-up only the busy pools.
    for (int i = 0; i < 150; ++i) {
        // Only 150 of the 201 effects go back, which leaves the pool 50 short of its count. The
        // other 51 stay with the test until the release loop near the end.
        factory->returnEffect(taken[i]);
    }
    // Released instead of returned, this effect is lost to its pool, which drops from 16 to 15.
    factory->spawnEffect(26)->release();
    // The level top-up brings kind 1 from 150 back to 200 but leaves kind 26 at 15. Only the full
    // preload after it fills that last place.
    factory->rePreloadResources();
    EXPECT_EQ(factory->pooledEffectCount(1), 200);
    EXPECT_EQ(factory->pooledEffectCount(26), 15);
    factory->preloadResources();
    EXPECT_EQ(factory->pooledEffectCount(26), 16);
    for (std::size_t i = 150; i < taken.size(); ++i) {
        taken[i]->release();
    }

    // Clearing drops the room as well as the contents: the capacity falls from 208 back to 64.
    factory->clear();
    EXPECT_EQ(factory->pooledEffectCount(1), 0);
    EXPECT_EQ(factory->pooledLabelCount(), 0);
    EXPECT_EQ(factory->poolCapacity(1), 64);
}

TEST_F(FactoryTest, ScoreLabelsAreReusedWithTheirNewText) {
    engine::Label* label = factory->createScoreLabel(120);
    EXPECT_EQ(label->getString(), "120");
    EXPECT_EQ(label->getFontFile(), "Font/BPreplay.ttf");
    EXPECT_EQ(label->getFontSize(), 36);
    EXPECT_EQ(label->getAlignment(), engine::TextAlign::Center);
    // The label goes back nearly transparent so that the check for 255 shows the opacity is reset
    // on reuse, along with the text.
    label->setOpacity(10);
    factory->returnScoreLabel(label);
    engine::Label* again = factory->spawnScoreLabel(50);
    EXPECT_EQ(again, label);
    EXPECT_EQ(again->getString(), "50");
    EXPECT_EQ(again->getOpacity(), 255);
    // The one pooled label is already out, so this call has to make a new one.
    engine::Label* another = factory->spawnScoreLabel(7);
    EXPECT_NE(another, label);
    EXPECT_EQ(another->getString(), "7");
    again->release();
    another->release();
}

TEST_F(FactoryTest, ScoreLabelOutlineByColour) {
    makeBoard(9, 9);
    struct Case {
        int colour;
        engine::Color4B outline;
    };
    const Case cases[] = {{4, {0, 255, 0, 255}},
                          {0, {255, 255, 255, 255}},
                          {7, {0, 0, 0, 0}},
                          {14, {0, 255, 0, 255}},  // the kind of a line special: its colour
                          {6, {255, 127, 0, 255}}};
    for (const Case& c : cases) {
        board->showScoreLabel(50, {0, 0}, c.colour);
        // No time passes between the cases, so the earlier labels are still on the layer and the
        // newest one is the last child.
        auto* label = dynamic_cast<engine::Label*>(board->effectLayer2->getChildren().back());
        ASSERT_NE(label, nullptr);
        const engine::Color4B got = label->getOutlineColor();
        EXPECT_EQ(got.r, c.outline.r) << c.colour;
        EXPECT_EQ(got.g, c.outline.g) << c.colour;
        EXPECT_EQ(got.b, c.outline.b) << c.colour;
        EXPECT_EQ(got.a, c.outline.a) << c.colour;
        EXPECT_EQ(label->getOutlineWidth(), 2);
    }
}

TEST_F(FactoryTest, ScoreLabelRisesFadesAndReturns) {
    makeBoard(9, 9);
    const engine::Vec2 at = board->getCellCenter(4, 4);
    board->showScoreLabel(50, at, 1);
    auto* label = dynamic_cast<engine::Label*>(board->effectLayer2->getChildren().back());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "50");
    app->advance(0.5f);
    EXPECT_EQ(label->getOpacity(), 255);
    // Half way through the label is still fully opaque; by 1.02 seconds it has faded, left the
    // layer and gone to the pool.
    app->advance(0.52f);
    EXPECT_EQ(board->effectLayer2->getChildrenCount(), 0u);
    EXPECT_EQ(factory->pooledLabelCount(), 1);
    // The label has no parent any more, but the pool keeps it alive and its last position can
    // still be read.
    EXPECT_NEAR(label->getPositionY() - at.y, board->cellSize.height, 0.01);
    // Near the top row the rise is cut so the label stays over the board.
    const engine::Vec2 high{0, board->origin.y + 30};
    // The factory hands out the label pooled just before, so the pointer from the first part still
    // refers to the one shown here. The final position check depends on that reuse.
    board->showScoreLabel(10, high, 1);
    app->advance(1.1f);
    // The start is 30 units above the centre of the top row, and the rise is shortened by the same
    // 30. On this board a cell is 75.05 high, so the label climbs 45.05 and stops one cell above
    // that centre.
    EXPECT_NEAR(label->getPositionY() - high.y, board->cellSize.height - 30, 0.01);
}

TEST_F(FactoryTest, AnimationSpritesByType) {
    // Valid types run from 1 to 9. The value below gives a null sprite, and the value above, asked
    // for by name further down, gives an empty name.
    EXPECT_EQ(factory->createAnimationSprite(static_cast<AnimationSpriteType>(0)), nullptr);
    EXPECT_EQ(animationSpriteName(1), "Effect/efx_dropBox.csb");
    EXPECT_EQ(animationSpriteName(2), "character/candy_character_init.csb");
    EXPECT_EQ(animationSpriteName(9), "Effect/efx_topLevel.csb");
    EXPECT_EQ(animationSpriteName(10), "");
    for (int type = 1; type <= 9; ++type) {
        EXPECT_NE(factory->createAnimationSprite(static_cast<AnimationSpriteType>(type)), nullptr)
            << type;
    }
}

}  // namespace
