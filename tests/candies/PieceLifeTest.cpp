// A piece's life on the board: moving along its path, landing, dying and being replaced.
#include <gtest/gtest.h>

#include "PiecesFixture.h"
#include "engine/backends/headless/HeadlessAudio.h"
#include "game/base/EffectNode.h"

namespace {

using engine::AudioCall;

class PieceLifeTest : public PiecesTest {
protected:
    // The board needs the scene made by the base class, so that set-up runs first.
    void SetUp() override {
        PiecesTest::SetUp();
        makeBoard(9, 9);
    }
    // Returns the effect files in the order they were recorded since the last clear(), which is
    // why tests clear the log just before the action they listen to.
    std::vector<std::string> effectsPlayed() const {
        return app->audio().files(AudioCall::Op::PlayEffect);
    }
};

// The full bounce of 0.2 s and 10 units shrinks with (rows - row) / rows. Row 0 of 9 gets 9/9; row
// 8 gets 1/9, so 0.0222 s and 1.111 units.
TEST_F(PieceLifeTest, LandingBounceDependsOnTheRow) {
    const CandySprite::Bounce top = CandySprite::landingBounce(9, 0);
    EXPECT_FLOAT_EQ(top.duration, 0.2f);
    EXPECT_FLOAT_EQ(top.height, 10.0f);
    const CandySprite::Bounce bottom = CandySprite::landingBounce(9, 8);
    EXPECT_NEAR(bottom.duration, 0.0222, 1e-4);
    EXPECT_NEAR(bottom.height, 1.111, 1e-3);
}

TEST_F(PieceLifeTest, MoveTakesTheDelayThenATenthPerCellThenBounces) {
    CandySprite* piece = add(0, 2, 3);
    piece->row = 2;  // the board records the destination when it fills the path
    const engine::Vec2 start = piece->getPosition();
    piece->addPathStep({1, 2});
    piece->addPathStep({2, 2});
    piece->delaySteps = 2;
    ASSERT_TRUE(piece->startMove());
    EXPECT_EQ(piece->state, CandyState::Moving);
    EXPECT_TRUE(piece->path.empty()) << "the path is handed to the actions";
    EXPECT_FALSE(piece->startMove()) << "already moving";

    // 0.2 s of delay steps and the 0.1 s lead-in in place, then 0.1 s per cell.
    const float row1Y = board->getCellCenter(1, 2).y;
    // -1 means not seen yet. Each time is stored once, at the first frame where its condition
    // holds, since the condition stays true on later frames.
    double leftAt = -1;
    double row1At = -1;
    ASSERT_TRUE(app->stepUntil(
        [&] {
            const double now = app->director().getElapsedTime();
            if (leftAt < 0 && piece->getPosition() != start) {
                leftAt = now;
            }
            // Rows further down have a smaller y, so reaching row 1 means falling to its y or
            // below. The small margin absorbs rounding.
            if (row1At < 0 && piece->getPositionY() <= row1Y + 0.01f) {
                row1At = now;
            }
            return piece->state == CandyState::Idle;
        },
        1.0f));
    // Two delay steps of 0.1 s and the lead-in make 0.3 s, then one cell each brings 0.4 s and 0.5
    // s. The tolerance of 0.02 s is a little more than one frame of 1/60 s.
    EXPECT_NEAR(leftAt, 0.3, 0.02);
    EXPECT_NEAR(row1At, 0.4, 0.02);
    EXPECT_NEAR(app->director().getElapsedTime(), 0.5, 0.02);

    // Landing in row 2 of 9 rows: a bounce of 7/9 of the full one.
    float highest = 0;
    const float restY = board->getCellCenter(2, 2).y;
    // The piece is Idle again while its bounce still runs, so this second wait goes by the running
    // actions and not by the state.
    app->stepUntil(
        [&] {
            highest = std::max(highest, piece->getPositionY() - restY);
            return piece->getNumberOfRunningActions() == 0;
        },
        1.0f);
    // The height is sampled once per frame and can miss the exact peak. The lower limit is
    // therefore 80 percent of 7.78, about 6.22, while the upper one is the full height plus
    // rounding.
    EXPECT_GT(highest, 10.0f * 7 / 9 * 0.8f);
    EXPECT_LE(highest, 10.0f * 7 / 9 + 0.01f);
    EXPECT_NEAR(piece->getPositionY(), restY, 0.01);
}

TEST_F(PieceLifeTest, AnEmptyPathDoesNotMove) {
    CandySprite* piece = add(3, 3, 1);
    EXPECT_FALSE(piece->startMove());
    EXPECT_EQ(piece->state, CandyState::Idle);
}

TEST_F(PieceLifeTest, PortalExitPlacesThePieceOneRowAboveFirst) {
    CandySprite* piece = add(2, 4, 2);
    piece->row = 5;
    // Marks the cell the path leads to as a portal exit, so the piece must appear above it instead
    // of falling there from row 2.
    board->getCell(6, 4)->portalExit = 1;
    piece->addPathStep({6, 4});
    ASSERT_TRUE(piece->startMove());
    app->advance(0.1f + 1.0f / 60);
    // Right after the lead-in the piece jumps to the row above the exit.
    EXPECT_NEAR(piece->getPositionY(), board->getCellCenter(5, 4).y, board->cellSize.height * 0.2);
    ASSERT_TRUE(app->stepUntil([&] { return piece->state == CandyState::Idle; }, 1.0f));
    EXPECT_NEAR(piece->getPositionY(), board->getCellCenter(6, 4).y, 0.5);
}

TEST_F(PieceLifeTest, DropItemOnAnExitIsCollectedBeforeItsNextStep) {
    CandySprite* item = add(0, 1, 107);
    item->row = 1;
    board->getCell(1, 1)->isDropExit = true;
    item->addPathStep({1, 1});
    ASSERT_TRUE(item->startMove());
    // The board queues one more step meanwhile; the item is collected first.
    item->addPathStep({2, 1});
    ASSERT_TRUE(app->stepUntil([&] { return board->pieces.indexOf(item) < 0; }, 1.0f));
    EXPECT_TRUE(item->exploded);
}

TEST_F(PieceLifeTest, DeathPlaysItsSoundAndLeavesTheBoard) {
    CandySprite* red = add(4, 4, 1);
    // Drops what was recorded while the piece was added, so the exact comparison sees the sound of
    // the death alone.
    app->audio().clear();
    red->onDeath();
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"match_3.ogg"});
    EXPECT_EQ(board->pieces.indexOf(red), -1);
    EXPECT_EQ(red->getParent(), nullptr);
    EXPECT_EQ(board->getCandy(4, 4), nullptr);

    struct Case {
        int kind;
        const char* sound;
    };
    // A null sound means the kind must die silently. Kind 21 is among them although it is a
    // coloured special.
    const Case cases[] = {{104, "goo_break.ogg"}, {141, "chain_destroy.ogg"},
                          {110, "match_key.ogg"}, {139, nullptr},
                          {92, nullptr},          {21, nullptr}};
    for (const Case& c : cases) {
        app->audio().clear();
        // Every case reuses cell (5, 5), which is free again because the piece before it has died.
        CandySprite* piece = add(5, 5, c.kind);
        piece->onDeath();
        const auto played = effectsPlayed();
        if (c.sound) {
            EXPECT_EQ(played, std::vector<std::string>{c.sound}) << c.kind;
        } else {
            EXPECT_TRUE(played.empty()) << c.kind;
        }
    }
}

TEST_F(PieceLifeTest, AnOverlayKindAmongThePiecesLeavesThemWhenItDies) {
    // An overlay of a cell code lives in the cell's fixed pieces, but a level may place an
    // overlay's kind as a start piece, which joins `pieces`: dead, it must leave them before
    // the factory lets it go.
    CandySprite* jelly = add(2, 2, 139);
    // Counted before the death, so the later check proves that exactly one entry left the list.
    const std::int32_t others = board->pieces.count() - 1;
    jelly->onDeath();
    EXPECT_EQ(board->pieces.indexOf(jelly), -1);
    EXPECT_EQ(board->pieces.count(), others);
    EXPECT_EQ(jelly->getParent(), nullptr);
}

TEST_F(PieceLifeTest, ADeadPieceStaysValidForTwoSeconds) {
    CandySprite* piece = add(1, 1, 5);
    SpawnManager* factory = SpawnManager::getInstance();
    app->step();
    piece->onDeath();
    // 1.9 s is just short of the limit and the further 0.15 s takes the total to 2.05 s, just past
    // it.
    app->advance(1.9f);
    // Must stop the test on failure, because the next line reads from the dead piece.
    ASSERT_TRUE(factory->holdsPiece(piece));
    EXPECT_EQ(idValue(piece->getType()), 5) << "still a valid object";
    app->advance(0.15f);
    EXPECT_FALSE(factory->holdsPiece(piece));
}

TEST_F(PieceLifeTest, ConvertScoresHitsAndPlacesTheNewPiece) {
    CandySprite* old = add(3, 6, 2);
    // Starting from 40 shows that the 100 points of a conversion are added to the score: 140 after
    // the first and 240 after the second.
    bar->setScore(40);
    CandySprite* fresh = old->convert(toCandyId(2), true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(bar->getScore(), 140) << "even when the new kind is the same";
    EXPECT_EQ(bar->getShownScore(), 140);
    EXPECT_EQ(board->getCandy(3, 6), fresh);
    EXPECT_EQ(board->pieces.indexOf(old), -1);
    EXPECT_EQ(fresh->row, 3);
    EXPECT_EQ(fresh->col, 6);
    EXPECT_EQ(fresh->getPosition(), board->getCellCenter(3, 6));
    // The flash rides on the new piece; the conversion burst plays in the effect layer.
    bool flash = false;
    for (engine::Node* child : fresh->getChildren()) {
        auto* effect = dynamic_cast<EffectNode*>(child);
        // Looks for effect 80, looping, at z-order 3. The result is combined with "or", so other
        // children before or after it do not matter.
        flash = flash || (effect && effect->getKind() == 80 && child->getLocalZOrder() == 3 &&
                          effect->isLoop());
    }
    EXPECT_TRUE(flash);
    ASSERT_EQ(board->effectLayer->getChildrenCount(), 1u);
    auto* burst = dynamic_cast<EffectNode*>(board->effectLayer->getChildren()[0]);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getKind(), 27);
    EXPECT_FLOAT_EQ(burst->getScale(), 0.5f * board->pieceScale);

    CandySprite* plain = fresh->convert(toCandyId(42), false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(idValue(plain->getType()), 42);
    EXPECT_EQ(bar->getScore(), 240);
}

TEST_F(PieceLifeTest, ConvertHitsWhatLiesUnderThePiece) {
    CandySprite* old = add(2, 2, 4);
    Cell* cell = board->getCell(2, 2);
    // The chains come straight from the factory. They are an overlay and must not become the candy
    // of the cell, so layer, flag and fixed pieces are filled in by hand, as the conversion is
    // expected to clear the last two.
    CandySprite* chains = SpawnManager::getInstance()->spawnCandySprite(toCandyId(141), board, 0);
    chains->row = 2;
    chains->col = 2;
    board->wireLayer->addChild(chains);
    cell->hasWire = true;
    cell->fixedPieces.add(chains);
    old->convert(toCandyId(14), false);
    EXPECT_FALSE(cell->hasWire);
    EXPECT_TRUE(cell->fixedPieces.empty());
    EXPECT_EQ(idValue(board->getCandy(2, 2)->getType()), 14);
}

TEST_F(PieceLifeTest, RandomCandySkipsWhatCannotBeTaken) {
    // Only (6, 7) holds a plain, uncovered, idle candy in a free cell; whatever the random
    // start cell, the wrapping scan finds it.
    CandySprite* wanted = nullptr;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            // Cell (6, 7) has the odd index 61 and so holds kind 11. What makes it eligible is its
            // pre-type 4, set below, which shows that the search goes by the pre-type and not by
            // the current type.
            CandySprite* piece = add(r, c, (r * 9 + c) % 2 ? 11 : 4);
            // Tested before the other branches because (6 + 7) % 4 is 1, which would wrap this
            // piece too.
            if (r == 6 && c == 7) {
                wanted = piece;
                piece->setPreType(toCandyId(4));
            } else if ((r + c) % 4 == 0) {
                piece->setPreType(toCandyId(3));
                piece->state = CandyState::Reserved;
            } else if ((r + c) % 4 == 1) {
                piece->setPreType(toCandyId(3));
                piece->wrapped = 1;
            } else if ((r + c) % 4 == 2) {
                piece->setPreType(toCandyId(3));
                board->getCell(r, c)->hasWire = true;
            } else {
                // The last group is uncovered and idle in a free cell; only its pre-type 31, not a
                // plain colour, rules it out.
                piece->setPreType(toCandyId(31));
            }
        }
    }
    // Different seeds give different start cells, and the one eligible piece must turn up each
    // time.
    for (int seed = 1; seed < 30; ++seed) {
        Math::seed(seed);
        EXPECT_EQ(wanted->getRandomCandySprite(), wanted) << seed;
    }
    // Tooth layers rule out the last candidate, so the scan comes round without a find and returns
    // null.
    wanted->toothLayers = 1;
    EXPECT_EQ(wanted->getRandomCandySprite(), nullptr);
}

TEST_F(PieceLifeTest, ExplosionAnimationOfOwnKindOrColour) {
    // Lists the effect kinds in child order. The static_cast relies on this layer holding nothing
    // but effect nodes during the test.
    auto kinds = [&] {
        std::vector<int> out;
        for (engine::Node* child : board->effectLayer->getChildren()) {
            out.push_back(static_cast<EffectNode*>(child)->getKind());
        }
        return out;
    };
    add(1, 1, 3)->playExplosionAnimation(true);
    EXPECT_EQ(kinds(), (std::vector<int>{1, 17}));
    app->advance(1.9f);
    EXPECT_EQ(kinds().size(), 2u) << "shown for 2 s";
    app->advance(0.15f);
    EXPECT_TRUE(kinds().empty());
    EXPECT_EQ(SpawnManager::getInstance()->pooledEffectCount(1), 1) << "back in its pool";
    // With true, kind 13 plays the explosion of its own kind, effect 25, tagged with the piece's
    // kind. With false, kind 53 below falls back on its colour 3 and gives the same pair as the
    // plain candy.
    add(1, 2, 13)->playExplosionAnimation(true);
    EXPECT_EQ(kinds(), (std::vector<int>{25}));
    EXPECT_EQ(board->effectLayer->getChildren()[0]->getTag(), 13);
    // More than the 2 s an effect is shown, so the layer is empty before the next piece adds its
    // own.
    app->advance(2.1f);
    add(1, 3, 53)->playExplosionAnimation(false);
    EXPECT_EQ(kinds(), (std::vector<int>{1, 17})) << "the colour's plain explosion";
    app->advance(2.1f);
    add(1, 4, 71)->playExplosionAnimation(true);
    EXPECT_TRUE(kinds().empty()) << "a cannon has no explosion effect";
}

TEST_F(PieceLifeTest, PlainReactionScoresBlastHitsWithALabel) {
    CandySprite* piece = add(2, 3, 4);
    bar->setScore(0);
    EXPECT_TRUE(piece->explode(ExplosionReason::BySpecial, CandyAndTargetID::None));
    EXPECT_TRUE(piece->exploded);
    EXPECT_EQ(piece->state, CandyState::Exploding);
    // A blast hit is worth 50 points, counted both in the score and in the board's praise score,
    // with one label in the second effect layer.
    EXPECT_EQ(bar->getScore(), 50);
    EXPECT_EQ(board->praiseScore, 50);
    EXPECT_EQ(board->effectLayer2->getChildrenCount(), 1u);
    EXPECT_FALSE(piece->explode(ExplosionReason::BySpecial, CandyAndTargetID::None))
        << "a second explosion is ignored";

    CandySprite* matched = add(2, 4, 4);
    EXPECT_TRUE(matched->explode(ExplosionReason::ByDefault, CandyAndTargetID::None));
    EXPECT_EQ(bar->getScore(), 50) << "a plain match member scores through its group";

    // Spawned by the factory but never placed on the board, so it belongs to no cell and must
    // refuse to explode.
    CandySprite* loose = SpawnManager::getInstance()->spawnCandySprite(toCandyId(2), board, 0);
    EXPECT_FALSE(loose->explode(ExplosionReason::ByDefault, CandyAndTargetID::None))
        << "a piece without a cell";
}

TEST_F(PieceLifeTest, LighteningFlashGoesBackToThePool) {
    CandySprite* piece = add(4, 1, 6);
    piece->showLighteningEffect(0.5f);
    // A plain candy has no children of its own, so the single child must be the flash.
    ASSERT_EQ(piece->getChildrenCount(), 1u);
    auto* flash = dynamic_cast<EffectNode*>(piece->getChildren()[0]);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getKind(), 80);
    EXPECT_EQ(flash->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(flash->getScale(), board->pieceScale);
    // Slightly longer than the 0.5 s asked for, so the flash has ended and its node has gone from
    // the piece to the pool for kind 80.
    app->advance(0.55f);
    EXPECT_EQ(piece->getChildrenCount(), 0u);
    EXPECT_EQ(SpawnManager::getInstance()->pooledEffectCount(80), 1);
}

}  // namespace
