// What one hit does to each obstacle kind: layers come off one per hit, the last one (or a
// cannon shot) clears the obstacle, and every hit scores 50 without a label.
#include "ObstacleTestSupport.h"
#include "game/board/Level.h"
#include "game/candies/BlockCandySprite.h"
#include "game/candies/ToothCandySprite.h"
#include "support/HeldBoardTest.h"

namespace {

using obstacletest::ObstacleTest;
using Reason = ExplosionReason;

using LayeredHit = ObstacleTest;

TEST_F(LayeredHit, BlockLosesOneLayerPerHitAndBreaksAtTheLast) {
    buildStill(R"(
        g  94  y
        b  r   p
    )");
    const std::int32_t start = score();
    // The kind number holds the layers left: 94 steps down to 93, then 92, and a hit on 92 empties
    // the cell, which reads as kind 0. The first two hits play the crack sound, the last one the
    // destroy sound.
    hit(0, 1, Reason::BySpecial);
    EXPECT_EQ(kind(0, 1), 93);
    hit(0, 1, Reason::BySpecial);
    EXPECT_EQ(kind(0, 1), 92);
    EXPECT_EQ(played("stone_cracks.ogg"), 2);
    hit(0, 1, Reason::BySpecial);
    EXPECT_EQ(kind(0, 1), 0);
    EXPECT_EQ(played("soil_destroy.ogg"), 1);
    // Three hits at 50 each make 150, and praiseScore ends at the same amount.
    EXPECT_EQ(score() - start, 150);
    EXPECT_EQ(board()->praiseScore, 150);
    EXPECT_TRUE(labels().empty());
}

TEST_F(LayeredHit, BlockShowsOneLayerPerRemainingHit) {
    buildStill(R"(
        96  94  g
    )");
    // Counts the layer nodes that exist and are visible. The expected number is kind − 91, so 96
    // shows 5 and 94 shows 3. The cast result is used directly, so the column passed in must hold
    // a block.
    auto visible = [this](std::int32_t col) {
        auto* block = dynamic_cast<BlockCandySprite*>(piece(0, col));
        int n = 0;
        for (engine::Node* layer : block->layerNodes) {
            n += layer && layer->isVisible();
        }
        return n;
    };
    EXPECT_EQ(visible(0), 5);
    EXPECT_EQ(visible(1), 3);
    hit(0, 0, Reason::BySpecial);
    EXPECT_EQ(kind(0, 0), 95);
    EXPECT_EQ(visible(0), 4);
}

TEST_F(LayeredHit, ANeighbouringMatchCracksABlock) {
    buildStill(R"(
        g  93  y
        b  r   p
    )");
    // The hit lands on the candy at (1, 1); the block at (0, 1) loses its layer as a neighbour,
    // going from 93 to 92.
    hit(1, 1, Reason::ByDefault);  // a red of a match explodes under the block
    EXPECT_EQ(kind(0, 1), 92);
}

TEST_F(LayeredHit, CannonShotBreaksAnyBlockOrPotAtOnce) {
    buildStill(R"(
        96  101  g
    )");
    // At one layer per hit the 96 would need five hits (96 down to 92, then gone); the cannon
    // skips the steps in between, and each obstacle plays the destroy sound once.
    hit(0, 0, Reason::ByCannon);
    hit(0, 1, Reason::ByCannon);
    EXPECT_EQ(kind(0, 0), 0);
    EXPECT_EQ(kind(0, 1), 0);
    EXPECT_EQ(played("soil_destroy.ogg"), 2);
}

TEST_F(LayeredHit, PotCracksDownAndBreaksAtItsLastHit) {
    buildStill(R"(
        99  g
    )");
    hit(0, 0, Reason::BySpecial);
    EXPECT_EQ(kind(0, 0), 98);
    hit(0, 0, Reason::BySpecial);
    EXPECT_EQ(kind(0, 0), 97);
    // A cracked pot has to be Idle again before the next hit, because a pot in the Exploding state
    // refuses its final hit, as the last test shows.
    EXPECT_EQ(piece(0, 0)->state, CandyState::Idle);
    hit(0, 0, Reason::BySpecial);
    EXPECT_EQ(kind(0, 0), 0);
    EXPECT_EQ(played("stone_cracks.ogg"), 2);
}

TEST_F(LayeredHit, GardenWiltsToOneLayerThenGoes) {
    buildStill(R"(
        rW  g
    )");
    // The overlay id follows the garden's layers: 135 for two, 134 for one, and 0 once the garden
    // is gone.
    ASSERT_EQ(topOverlay(0, 0), 135);
    const std::int32_t start = score();
    hit(0, 0, Reason::BySpecial);
    EXPECT_EQ(cell(0, 0)->garden, 1);
    EXPECT_EQ(topOverlay(0, 0), 134);
    EXPECT_EQ(kind(0, 0), 1);  // the garden took the hit in place of the candy
    hit(0, 0, Reason::BySpecial);
    EXPECT_EQ(cell(0, 0)->garden, 0);
    EXPECT_EQ(topOverlay(0, 0), 0);
    EXPECT_EQ(score() - start, 100);
}

// Three reds in a row, all on gardens: a match cannot reach them, so it is no match. The
// player's swap elsewhere ends like any other move: the board settles, scores once, and
// the hint comes when the player waits.
TEST_F(LayeredHit, ALineStandingOnGardensLetsTheMoveEnd) {
    ASSERT_TRUE(build(boardtest::patternGrid(5, 5, {"y", "b", "g"},
                                             {{{3, 0}, "rw"},
                                              {{3, 1}, "rw"},
                                              {{3, 2}, "rw"},
                                              {{0, 0}, "p"},
                                              {{0, 1}, "p"},
                                              {{1, 2}, "p"}})))
        << lastError();
    ASSERT_TRUE(runUntilRest()) << print();
    // The purple at (1, 2) moves up beside those at (0, 0) and (0, 1), so the swap is a valid
    // match in row 0, with two rows between it and the gardens in row 3.
    ASSERT_TRUE(drag(1, 2, Direction::Up));
    ASSERT_TRUE(runUntilRest()) << print();
    const std::int32_t settled = score();
    // The wait must outlast the hint delay, since hintPiece is checked below. It also gives a line
    // that keeps matching time to change the score.
    advance(3.5f);
    EXPECT_EQ(score(), settled) << "the line on the gardens scores on every frame";
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(cell(3, c)->garden, 1);
        EXPECT_EQ(kind(3, c), 1);
    }
    EXPECT_NE(board()->hintPiece, nullptr) << "no hint: the board never settled";
    EXPECT_EQ(board()->validateAtRest(), "") << print();
}

TEST_F(LayeredHit, DoubleJellyThinsToOneAndStaysWhileTheCandyExplodes) {
    buildStill(R"(
        g  rJ  y
    )");
    // Jelly does not shield its candy as a garden does: this one hit explodes the red and also
    // thins the jelly from 2 to 1.
    hit(0, 1, Reason::ByDefault);
    EXPECT_EQ(cell(0, 1)->jelly, 1);
    ASSERT_EQ(cell(0, 1)->fixedPieces.count(), 1);
    EXPECT_EQ(topOverlay(0, 1), 139);
    // The overlay must stay in fixedPieces and not be marked exploded, since it still stands for
    // the remaining layer.
    EXPECT_FALSE(cell(0, 1)->fixedPieces[0]->exploded);
    EXPECT_EQ(kind(0, 1), 0);
    // The cell holds no candy by now, yet the hit still reaches the jelly and removes its overlay
    // from the list.
    hit(0, 1, Reason::BySpecial);
    EXPECT_EQ(cell(0, 1)->jelly, 0);
    EXPECT_TRUE(cell(0, 1)->fixedPieces.empty());
}

TEST_F(LayeredHit, DoubleJellyUnderAMatchedCandyThinsOnce) {
    ASSERT_TRUE(build(R"(
        b  p   r  y
        r  rJ  g  b
        p  b   y  p
    )")) << lastError();
    ASSERT_TRUE(drag(0, 2, Direction::Down));  // the red comes down: r r r in row 1
    ASSERT_TRUE(runUntilRest());
    EXPECT_EQ(kind(1, 1), 5);  // the red exploded; the purple above fell in
    // Matched reds explode on both sides of this cell as well, but the whole match costs the jelly
    // one layer: 2 to 1, not 0.
    EXPECT_EQ(cell(1, 1)->jelly, 1);
    EXPECT_EQ(topOverlay(1, 1), 139);
}

TEST_F(LayeredHit, CannonShotClearsBothJellyLayers) {
    buildStill(R"(
        rJ  g
    )");
    hit(0, 0, Reason::ByCannon);
    EXPECT_EQ(cell(0, 0)->jelly, 0);
    EXPECT_TRUE(cell(0, 0)->fixedPieces.empty());
}

TEST_F(LayeredHit, ChainsBreakWithTheirSoundAndFreeTheCandy) {
    buildStill(R"(
        r&  g
    )");
    // The chain takes the hit in the candy's place, so the red is still there as kind 1
    // afterwards.
    hit(0, 0, Reason::BySpecial);
    EXPECT_FALSE(cell(0, 0)->hasWire);
    EXPECT_EQ(played("chain_destroy.ogg"), 1);
    EXPECT_EQ(kind(0, 0), 1);
}

TEST_F(LayeredHit, HolderTakesThreeHitsThenFreesItsPiece) {
    buildStill(R"(
        r%  g
    )");
    CandySprite* candy = piece(0, 0);
    // The holder hangs on the candy as its cover, while the layer count lives in the candy's
    // toothLayers. The cell's kind therefore stays that of the candy throughout.
    auto* holder = dynamic_cast<ToothCandySprite*>(candy->cover);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(candy->toothLayers, 3);
    const std::int32_t start = score();
    hit(0, 0, Reason::BySpecial);
    EXPECT_EQ(candy->toothLayers, 2);
    // The holder's type follows the count, 137 at two layers and 136 at one, while the cover
    // remains the same object until the third hit.
    EXPECT_EQ(idValue(holder->getType()), 137);
    hit(0, 0, Reason::BySpecial);
    EXPECT_EQ(candy->toothLayers, 1);
    EXPECT_EQ(idValue(holder->getType()), 136);
    EXPECT_EQ(candy->cover, holder);
    hit(0, 0, Reason::BySpecial);
    EXPECT_EQ(candy->toothLayers, 0);
    EXPECT_EQ(candy->cover, nullptr);
    EXPECT_EQ(holder->getParent(), nullptr);
    EXPECT_EQ(kind(0, 0), 1);  // the candy itself survived all three
    EXPECT_EQ(score() - start, 150);
    // With the cover gone, the fourth hit reaches the candy itself and empties the cell.
    hit(0, 0, Reason::BySpecial);
    EXPECT_EQ(kind(0, 0), 0);
}

// Piece code 6001: a red in a package inside a holder. The holder takes the first hits,
// then the package is the cover, then the candy is free and plays like any other.
TEST_F(LayeredHit, PackageInsideAHolderIsFreedByBothRules) {
    buildStill(R"(
        0:6001  g
    )");
    CandySprite* candy = piece(0, 0);
    ASSERT_EQ(candy->wrapped, 1);
    ASSERT_EQ(candy->toothLayers, 3);
    // Both counts are set from the start, but cover points to one piece at a time: the holder
    // while toothLayers is above 0, the package after that.
    auto* holder = dynamic_cast<ToothCandySprite*>(candy->cover);
    ASSERT_NE(holder, nullptr);
    for (int h = 0; h < 3; ++h) {
        hit(0, 0, Reason::BySpecial);
    }
    EXPECT_EQ(candy->toothLayers, 0);
    EXPECT_EQ(holder->getParent(), nullptr);
    ASSERT_NE(candy->cover, nullptr);
    EXPECT_EQ(idValue(candy->cover->getType()), 143);  // the package is the cover now
    EXPECT_TRUE(candy->isCovered());
    hit(0, 0, Reason::BySpecial);
    EXPECT_EQ(candy->wrapped, 0);
    EXPECT_EQ(candy->cover, nullptr);
    EXPECT_FALSE(candy->isCovered());
    EXPECT_EQ(kind(0, 0), 1);
    hit(0, 0, Reason::BySpecial);  // free now: the candy itself explodes
    EXPECT_EQ(kind(0, 0), 0);
}

TEST_F(LayeredHit, NeighbouringExplosionsReachACover) {
    buildStill(R"(
        r%  g  r$
    )");
    // Neither outer cell is hit directly. The explosion beside them counts as one hit on each
    // cover: the holder drops from 3 layers to 2, and the package, which has just one, opens.
    hit(0, 1, Reason::ByDefault);  // the green explodes between them
    EXPECT_EQ(piece(0, 0)->toothLayers, 2);
    EXPECT_EQ(piece(0, 2)->wrapped, 0);
    EXPECT_EQ(piece(0, 2)->cover, nullptr);
}

TEST_F(LayeredHit, PackageOpensAtOneHitAndLeavesItsPiece) {
    buildStill(R"(
        K$  g
    )");
    const std::int32_t start = score();
    // The package uses up the hit, so the piece inside stays as kind 110, uncovered and Idle, and
    // the score rises by 50 for the package alone.
    hit(0, 0, Reason::BySpecial);
    ASSERT_EQ(kind(0, 0), 110);
    EXPECT_FALSE(piece(0, 0)->isCovered());
    EXPECT_EQ(piece(0, 0)->cover, nullptr);
    EXPECT_EQ(piece(0, 0)->state, CandyState::Idle);
    EXPECT_EQ(score() - start, 50);
    EXPECT_EQ(played("goo_bomb_transform.ogg"), 1);
}

TEST_F(LayeredHit, GoldCountsForTheFirstTargetAndFlies) {
    boardtest::LevelSettings settings;
    settings.targets = {{144, 2}};
    buildStill(R"(
        102  103  g
    )",
               settings);
    // The bar reads the built level and board, so it is set up after buildStill and before the
    // first hit.
    ASSERT_TRUE(targetBar()->initWithLevel(level()));
    targetBar()->setBoard(board());
    const std::int32_t start = score();
    hit(0, 0, Reason::BySpecial);
    EXPECT_EQ(level()->targetsLeft[0].count, 2);  // plain ground counts nothing
    EXPECT_EQ(score() - start, 0);
    hit(0, 1, Reason::BySpecial);
    EXPECT_EQ(kind(0, 1), 0);
    EXPECT_EQ(level()->targetsLeft[0].count, 1);
    EXPECT_EQ(score() - start, 50);
    EXPECT_EQ(played("soil_destroy.ogg"), 2);
    // Taken before time advances: the level's count has already dropped to 1, while the bar still
    // shows 2 until the flying gold arrives. The two numbers may differ during the flight.
    const auto inFlight = board()->effectLayer->getChildren().size();
    EXPECT_GE(inFlight, 1u);
    EXPECT_EQ(targetBar()->getShownRemaining(0), 2);  // the bar counts it on arrival
    advance(2.0f);
    EXPECT_EQ(targetBar()->getShownRemaining(0), 1);
    EXPECT_LT(board()->effectLayer->getChildren().size(), inFlight);
}

TEST_F(LayeredHit, GoldNeverDrivesTheTargetBelowZero) {
    boardtest::LevelSettings settings;
    settings.targets = {{144, 1}};
    buildStill(R"(
        103  103  g
    )",
               settings);
    // Two golds meet a target of 1: the first brings the count to 0, and the second must leave it
    // there instead of taking it to −1.
    hit(0, 0, Reason::BySpecial);
    hit(0, 1, Reason::ByCannon);
    EXPECT_EQ(level()->targetsLeft[0].count, 0);
}

TEST_F(LayeredHit, AnObstacleAlreadyGoingIgnoresAFinalHit) {
    buildStill(R"(
        92  97  g
    )");
    CandySprite* block = piece(0, 0);
    CandySprite* pot = piece(0, 1);
    // The state is set by hand so the hit finds the piece already exploding. Kinds 92 and 97 are
    // on their last layer, where a hit on an Idle piece would empty the cell.
    block->state = CandyState::Exploding;
    pot->state = CandyState::Exploding;
    // Calling explodeSelf directly exposes its result: false means the hit was refused, and both
    // kinds stay as they were.
    EXPECT_FALSE(block->explodeSelf(Reason::BySpecial, CandyAndTargetID::None));
    EXPECT_FALSE(pot->explodeSelf(Reason::BySpecial, CandyAndTargetID::None));
    EXPECT_EQ(kind(0, 0), 92);
    EXPECT_EQ(kind(0, 1), 97);
}

}  // namespace
