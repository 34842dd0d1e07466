// Swap validation and touch input: result codes, queued groups, refusals, animations,
// moves and the tutorial restriction.

#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessApp.h"
#include "game/base/GameState.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/SwapRules.h"
#include "game/candies/CandySprite.h"
#include "game/candies/RubicCandySprite.h"
#include "support/BoardFixture.h"

namespace boardtest {
namespace {

// Tests swaps at two levels: direct calls to canSwapCandies, finishSwap and specialPairCode, and
// touches sent through BoardFixture while advance moves the time on. The rule tests build with
// these settings, which turn the start sequence off, so the grid stays as written. When
// canSwapCandies is told to queue, its groups land in the board's explosionGroups, and the tests
// that look at them empty that queue themselves. The touch tests then follow a drag from selection
// to the move count, and the tutorial tests check which cells may take part.
LevelSettings still() {
    LevelSettings settings;
    settings.prepare = false;
    return settings;
}

// The code is -1 when the swap may not be tried, 0 when it may but gives nothing, 1 for a match or
// a colour bomb with an ordinary partner, and above 1 for a pair of specials.
struct SwapCase {
    const char* name;
    const char* grid;
    IntVec2 from;
    Direction dir;
    std::int32_t code;
};

TEST(Swap, ResultCodes) {
    // In "makes a four" the yellow at (0, 1) trades places with the red below it, so the top row
    // becomes r r r r. The packaged and holder cases show that a wrapped special forms no pair:
    // the swap is still tried, but gives 0 instead of a pair code.
    const SwapCase cases[] = {
        {"matches nothing", "r y b\ng p o\n", {0, 0}, Direction::Right, 0},
        {"makes a four", "r y r r\ng r o b\n", {0, 1}, Direction::Down, 1},
        {"drags red into reds", "y r r\nr g b\n", {1, 0}, Direction::Up, 1},
        {"line onto fly", "rH bF y\ng p o\n", {0, 0}, Direction::Right, 13},
        {"packaged line onto fly", "rH$ bF y\ng p o\n", {0, 0}, Direction::Right, 0},
        {"fly onto line in a holder", "bF rH% y\ng p o\n", {0, 0}, Direction::Right, 0},
        {"colour bomb onto blue", "@ b y\ng p o\n", {0, 0}, Direction::Right, 1},
        {"blue onto colour bomb", "b @ y\ng p o\n", {0, 0}, Direction::Right, 1},
        {"colour bomb onto packaged blue", "@ b$ y\ng p o\n", {0, 0}, Direction::Right, 0},
        {"colour bomb onto a key", "@ K y\ng p o\n", {0, 0}, Direction::Right, 1},
        {"colour bomb onto a paw", "@ gP y\ng p o\n", {0, 0}, Direction::Right, 1},
        {"colour bomb onto a drop item", "@ D y\ng p o\n", {0, 0}, Direction::Right, 0},
        {"two colour bombs", "@ @ y\ng p o\n", {0, 0}, Direction::Right, 10},
        {"off the board", "r y b\ng p o\n", {0, 2}, Direction::Right, -1},
        {"into a hole", "r # b\ng p o\n", {0, 0}, Direction::Right, -1},
        {"onto an empty cell", "r - b\ng p o\n", {0, 0}, Direction::Right, -1},
        {"from a chained cell", "r& y b\ng p o\n", {0, 0}, Direction::Right, -1},
        {"onto a frozen cell", "r y* b\ng p o\n", {0, 0}, Direction::Right, -1},
        {"onto a block", "r 92 b\ng p o\n", {0, 0}, Direction::Right, -1},
        {"moving a cannon", "rC y b\ng p o\n", {0, 0}, Direction::Right, -1},
        {"with no direction", "r y b\ng p o\n", {0, 0}, Direction::None, -1},
    };
    for (const SwapCase& c : cases) {
        BoardFixture f;
        ASSERT_TRUE(f.build(c.grid, still())) << c.name << ": " << f.lastError();
        const std::string before = f.print();
        CandySprite* other = nullptr;
        // The fourth argument is false here, which makes the call a pure query; the tests that
        // expect queued groups pass true.
        EXPECT_EQ(f.board()->canSwapCandies(c.from, c.dir, &other, false, true), c.code) << c.name;
        EXPECT_TRUE(f.board()->explosionGroups.empty()) << c.name << ": a query queues nothing";
        // The tentative swap is undone.
        EXPECT_EQ(f.print(), before) << c.name;
        EXPECT_EQ(f.piece(c.from.row, c.from.col)->row, c.from.row) << c.name;
    }
}

TEST(Swap, SpecialPairTable) {
    const std::int32_t line = 12, bomb = 33, rubic = 91, fly = 55;
    const std::int32_t kinds[] = {line, bomb, rubic, fly};
    // Rows are the dragged kind and columns the kind it lands on, so order matters: line onto fly
    // is 13, fly onto line is 15. The codes run from 2 to 17 without a repeat, which keeps them
    // apart from 0 and 1, the results for nothing and for a plain match.
    const std::int32_t expected[4][4] = {
        {2, 3, 4, 13}, {5, 6, 7, 14}, {8, 9, 10, 12}, {15, 16, 17, 11}};
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(specialPairCode(kinds[a], kinds[b]), expected[a][b]) << a << "," << b;
        }
    }
    EXPECT_EQ(specialPairCode(22, 44), 3);  // vertical line onto LBomb
    // One special is not enough: a plain red with a line gives 0, so such a swap has to earn its
    // result by matching.
    EXPECT_EQ(specialPairCode(1, 12), 0);
    EXPECT_EQ(specialPairCode(61, 12), 0);  // paws are not specials
}

TEST(Swap, DraggingIntoARunQueuesOneGroupAnchoredOnTheDraggedCandy) {
    BoardFixture f;
    ASSERT_TRUE(f.build("y r r\nr g b\n", still())) << f.lastError();
    Board& b = *f.board();
    CandySprite* dragged = f.piece(1, 0);
    CandySprite* other = nullptr;
    // The red at (1, 0) moves up into (0, 0) and completes r r r with the two reds already in the
    // top row.
    ASSERT_EQ(b.canSwapCandies({1, 0}, Direction::Up, &other, true, true), 1);
    EXPECT_EQ(other, f.piece(0, 0));
    ASSERT_EQ(b.explosionGroups.count(), 1);
    const CandyList* group = b.explosionGroups[0];
    // With this flag set, the first entry is the candy the player moved, so the order of the list
    // carries meaning.
    EXPECT_TRUE(group->anchorIsFirst);
    EXPECT_EQ(group->candies.count(), 3);
    EXPECT_EQ(group->candies[0], dragged);
    // The displaced yellow comes back through the out parameter only; it is no member of the
    // group.
    EXPECT_FALSE(group->candies.contains(other));
    // No time is advanced in this test, so the group is still queued and has to be removed by
    // hand.
    b.explosionGroups.deleteAll();
}

TEST(Swap, AColourBombTakesTheColourOfItsPartner) {
    struct BombCase {
        const char* grid;
        std::int32_t target;
    };
    // The target is not always the partner's own number: K is piece 110 but gives 97, and oP is 66
    // but gives the plain orange, 6. Blue gives 3 whichever of the two pieces is dragged.
    for (const BombCase& c : {BombCase{"@ b y\ng p o\n", 3}, BombCase{"b @ y\ng p o\n", 3},
                              BombCase{"@ K y\ng p o\n", 97}, BombCase{"@ oP y\ng p o\n", 6}}) {
        BoardFixture f;
        ASSERT_TRUE(f.build(c.grid, still())) << f.lastError();
        Board& b = *f.board();
        // The bomb stands on either side depending on the grid, so it is looked up by its kind,
        // 91.
        auto* bomb =
            dynamic_cast<RubicCandySprite*>(f.kind(0, 0) == 91 ? f.piece(0, 0) : f.piece(0, 1));
        ASSERT_NE(bomb, nullptr);
        CandySprite* other = nullptr;
        ASSERT_EQ(b.canSwapCandies({0, 0}, Direction::Right, &other, true, true), 1) << c.grid;
        ASSERT_EQ(b.explosionGroups.count(), 1) << c.grid;
        // Only the bomb is queued. The partner is not listed, and what the bomb aims at is carried
        // by its partnerType.
        EXPECT_EQ(b.explosionGroups[0]->candies.count(), 1);
        EXPECT_EQ(b.explosionGroups[0]->candies[0], bomb);
        EXPECT_EQ(idValue(bomb->partnerType), c.target) << c.grid;
        b.explosionGroups.deleteAll();
    }
    // A wrapped partner must leave no trace even with queueing on: the result is 0, the queue
    // stays empty and the bomb keeps None as its partner type.
    BoardFixture packaged;
    ASSERT_TRUE(packaged.build("@ b$ y\ng p o\n", still())) << packaged.lastError();
    CandySprite* other = nullptr;
    EXPECT_EQ(packaged.board()->canSwapCandies({0, 0}, Direction::Right, &other, true, true), 0);
    EXPECT_TRUE(packaged.board()->explosionGroups.empty());
    EXPECT_EQ(dynamic_cast<RubicCandySprite*>(packaged.piece(0, 0))->partnerType,
              CandyAndTargetID::None);
}

TEST(Swap, ADropItemSwappedOntoAnExitByAMatchIsQueuedToo) {
    BoardFixture f;
    LevelSettings settings = still();
    // 106 is the number D decodes to, so the drop item on this board is one of the level's
    // targets.
    settings.targets = {{106, 1}};
    // The red leaves the exit for the drop item and completes the reds above its new cell.
    ASSERT_TRUE(f.build("r y b\nr g p\nD Er o\n", settings)) << f.lastError();
    Board& b = *f.board();
    CandySprite* drop = f.piece(2, 0);
    CandySprite* other = nullptr;
    // D moves right onto the exit at (2, 1) and the red there moves to (2, 0), under the reds at
    // (0, 0) and (1, 0). The code stays 1, although two things happen at once.
    ASSERT_EQ(b.canSwapCandies({2, 0}, Direction::Right, &other, true, true), 1);
    // Order matters to the checks below: the three matched reds come first, then the drop item in
    // a group of its own.
    ASSERT_EQ(b.explosionGroups.count(), 2);
    EXPECT_EQ(b.explosionGroups[0]->candies.count(), 3);
    EXPECT_EQ(b.explosionGroups[1]->candies.count(), 1);
    EXPECT_EQ(b.explosionGroups[1]->candies[0], drop);
    b.explosionGroups.deleteAll();
}

TEST(Swap, CompletingASpecialPairQueuesItAsOneAnchoredGroup) {
    BoardFixture f;
    ASSERT_TRUE(f.build("rH bF y\ng p o\n", still())) << f.lastError();
    Board& b = *f.board();
    CandySprite* line = f.piece(0, 0);
    CandySprite* fly = f.piece(0, 1);
    // Set beforehand, so that the check after finishSwap sees a real change and not a default
    // value.
    b.frozenStepDone = true;
    // Called directly with 13, the code canSwapCandies gives for line onto fly, so no touch or
    // animation is needed to reach this step.
    b.finishSwap(line, fly, 13);
    EXPECT_EQ(line->col, 1);
    EXPECT_EQ(fly->col, 0);
    EXPECT_TRUE(b.playerMoved);
    EXPECT_FALSE(b.frozenStepDone);  // the once-per-turn steps may run again
    EXPECT_EQ(b.selectedPiece(), nullptr);
    ASSERT_EQ(b.explosionGroups.count(), 1);
    const CandyList* pair = b.explosionGroups[0];
    EXPECT_TRUE(pair->anchorIsFirst);
    ASSERT_EQ(pair->candies.count(), 2);
    // The dragged line comes first and the fly second, matching the argument order of finishSwap
    // and the anchor flag.
    EXPECT_EQ(pair->candies[0], line);
    EXPECT_EQ(pair->candies[1], fly);
    b.explosionGroups.deleteAll();
}

TEST(Swap, TheNoMoveShakeHoldsThePieceForFourSteps) {
    BoardFixture f;
    ASSERT_TRUE(f.build("r y b\ng p o\n", still())) << f.lastError();
    CandySprite* piece = f.piece(0, 0);
    const engine::Vec2 home = piece->getPosition();
    f.board()->playNoMoveAnimation(piece);
    EXPECT_EQ(piece->state, CandyState::Busy);
    // At 0.06 s the piece is caught off its place, about 3 units along both axes. By 0.26 s in all
    // it must be idle and home again, with a far tighter tolerance, so that repeated shakes cannot
    // make it drift.
    f.advance(0.06f);
    EXPECT_NEAR(piece->getPosition().x, home.x + 3, 0.5f);
    EXPECT_NEAR(piece->getPosition().y, home.y + 3, 0.5f);
    f.advance(0.2f);
    EXPECT_EQ(piece->state, CandyState::Idle);
    EXPECT_NEAR(piece->getPosition().x, home.x, 1e-3);
    EXPECT_NEAR(piece->getPosition().y, home.y, 1e-3);
}

TEST(Swap, DirectionOfADrag) {
    BoardFixture f;
    ASSERT_TRUE(f.build("r y\n", still())) << f.lastError();
    const Board& b = *f.board();
    EXPECT_EQ(b.getDirection(engine::Vec2{10, 10}), Direction::Up);  // diagonal: vertical
    EXPECT_EQ(b.getDirection(engine::Vec2{-10, -10}), Direction::Down);
    // Both parts lose their fraction first: 10.9 and -10.2 become 10 and -10, a tie, and ties go
    // to the vertical. Compared as floats, x would be longer and the answer would be Right.
    EXPECT_EQ(b.getDirection(engine::Vec2{10.9f, -10.2f}), Direction::Down);  // truncated
    EXPECT_EQ(b.getDirection(engine::Vec2{11, -10}), Direction::Right);
    EXPECT_EQ(b.getDirection(engine::Vec2{-30, 2}), Direction::Left);
    // 0.5 truncates to 0, so a drag shorter than one unit on both axes has no direction.
    EXPECT_EQ(b.getDirection(engine::Vec2{0.5f, 0}), Direction::None);
    EXPECT_EQ(b.getDirection(engine::Vec2{0, 0}), Direction::None);
}

TEST(Swap, ASwapAnimatesCommitsAndCostsOneMove) {
    BoardFixture f;
    ASSERT_TRUE(f.build("y r r b\nr g b g\ng b y p\n")) << f.lastError();
    Board& b = *f.board();
    CandySprite* red = f.piece(1, 0);
    CandySprite* yellow = f.piece(0, 0);
    ASSERT_TRUE(f.touchBegan(1, 0));
    EXPECT_EQ(b.selectedPiece(), red);
    // 0.6 of a cell is enough to start the swap while the finger is still down; the release
    // further below is not what triggers it.
    f.touchMoved(1, 0, Direction::Up, 0.6f);
    // The move is paid as soon as the swap starts, before the pieces have changed cells. The
    // default level begins with 20.
    EXPECT_EQ(f.level()->movesLeft, 19);
    EXPECT_EQ(red->state, CandyState::Busy);
    EXPECT_EQ(b.otherPiece(), yellow);
    f.touchEnded();
    f.advance(0.25f);  // 0.12 s move + 0.1 s settle
    // The time advanced covers the 0.22 s of move and settle, so by now the pieces have really
    // changed cells.
    EXPECT_EQ(yellow->row, 1);
    EXPECT_EQ(yellow->col, 0);
    EXPECT_EQ(b.selectedPiece(), nullptr);
    EXPECT_TRUE(f.runUntilRest());
    // Still 19 at rest: whatever explodes and falls after the swap costs no further moves.
    EXPECT_EQ(f.level()->movesLeft, 19);
    EXPECT_EQ(f.kind(1, 0), 2);
}

TEST(Swap, ASwapThatMakesNothingSwingsBackAndKeepsTheMove) {
    BoardFixture f;
    ASSERT_TRUE(f.build("r y b\ng p o\nb o g\n")) << f.lastError();
    Board& b = *f.board();
    CandySprite* red = f.piece(0, 0);
    const engine::Vec2 home = red->getPosition();
    EXPECT_TRUE(f.drag(0, 0, Direction::Right));
    // The board is not ready while the two pieces swing out and back, and becomes ready again once
    // they are home.
    EXPECT_FALSE(b.ready);
    EXPECT_EQ(red->state, CandyState::Busy);
    f.advance(0.3f);
    EXPECT_TRUE(b.ready);
    EXPECT_EQ(red->state, CandyState::Idle);
    EXPECT_EQ(red->getPosition(), home);
    EXPECT_EQ(f.level()->movesLeft, 20);
    EXPECT_EQ(f.print(), "r y b\ng p o\nb o g\n");
}

TEST(Swap, AShortDragDoesNothingAndReleasingLeavesNoTrace) {
    BoardFixture f;
    ASSERT_TRUE(f.build("r y b\ng p o\nb o g\n")) << f.lastError();
    ASSERT_TRUE(f.touchBegan(0, 0));
    // This and the 0.51 drag further down bracket the threshold of half a cell from both sides.
    f.touchMoved(0, 0, Direction::Right, 0.49f);
    EXPECT_EQ(f.piece(0, 0)->state, CandyState::Idle);
    EXPECT_EQ(f.board()->otherPiece(), nullptr);
    f.touchEnded();
    f.advance(0.5f);
    EXPECT_EQ(f.print(), "r y b\ng p o\nb o g\n");
    EXPECT_EQ(f.level()->movesLeft, 20);
    // The same finger dragged on to half a cell would have swapped.
    ASSERT_TRUE(f.touchBegan(0, 0));
    f.touchMoved(0, 0, Direction::Right, 0.51f);
    EXPECT_EQ(f.piece(0, 0)->state, CandyState::Busy);
    f.touchEnded();
}

TEST(Swap, TouchesAreRefused) {
    // The shakes flag is compared only where a piece stands under the finger; the hole and the
    // empty cell have nothing to shake.
    struct RefusalCase {
        const char* name;
        const char* grid;
        IntVec2 cell;
        bool shakes;
    };
    const RefusalCase cases[] = {
        {"a hole", "r # b\ng p o\n", {0, 1}, false},
        {"an empty cell", "r - b\ng p o\n", {0, 1}, false},
        {"a chained cell", "r y& b\ng p o\n", {0, 1}, true},
        {"a frozen cell", "r y* b\ng p o\n", {0, 1}, true},
        {"a block", "r 92 b\ng p o\n", {0, 1}, true},
        {"a cannon", "r yC b\ng p o\n", {0, 1}, true},
    };
    for (const RefusalCase& c : cases) {
        BoardFixture f;
        ASSERT_TRUE(f.build(c.grid)) << c.name << ": " << f.lastError();
        CandySprite* piece = f.piece(c.cell.row, c.cell.col);
        EXPECT_FALSE(f.touchBegan(c.cell.row, c.cell.col)) << c.name;
        EXPECT_EQ(f.board()->selectedPiece(), nullptr) << c.name;
        if (piece) {
            EXPECT_EQ(piece->state == CandyState::Busy, c.shakes) << c.name;
        }
        f.touchEnded();
        // Longer than the shake of the no-move animation, so a refused piece must be idle again by
        // now.
        f.advance(0.3f);
        if (piece) {
            EXPECT_EQ(piece->state, CandyState::Idle) << c.name;
        }
    }
}

TEST(Swap, NoTouchWhilePausedEndedBusyOrOutOfTurn) {
    BoardFixture f;
    ASSERT_TRUE(f.build("r y b\ng p o\nb o g\n")) << f.lastError();
    // These flags are static and outlive the fixture, so each one is put back before the next
    // block; left set, it would block touches in later tests too.
    GameState::_isPaused = true;
    EXPECT_FALSE(f.touchBegan(0, 0));
    f.touchEnded();
    GameState::_isPaused = false;
    GameState::_isEnded = true;
    EXPECT_FALSE(f.touchBegan(0, 0));
    f.touchEnded();
    GameState::_isEnded = false;
    // The hold is released with the same kind of work that took it, or the turn would stay blocked
    // for the checks below.
    f.board()->holdTurn(Work::Flight);
    EXPECT_FALSE(f.touchBegan(0, 0));
    f.touchEnded();
    f.board()->releaseTurn(Work::Flight);
    // The moving piece is in the far corner from the touched cell: one piece not at rest refuses
    // touches on the whole board.
    f.piece(2, 2)->state = CandyState::Moving;
    EXPECT_FALSE(f.touchBegan(0, 0));
    f.touchEnded();
    f.piece(2, 2)->state = CandyState::Idle;
    // The same touch now succeeds, which proves that each refusal above came from its own obstacle
    // and that every obstacle was lifted.
    EXPECT_TRUE(f.touchBegan(0, 0));
    f.touchEnded();
}

TEST(Swap, ABoosterTouchIsNeverClaimedAndNoBoosterApplies) {
    BoardFixture f;
    ASSERT_TRUE(f.build("r y b\ng p o\nb o g\n")) << f.lastError();
    f.board()->awaitBoosterTarget();
    // False does not mean ignored here: the touch is not claimed for a drag, yet the cell under it
    // is recorded as the booster's target.
    EXPECT_FALSE(f.touchBegan(1, 1));
    EXPECT_EQ(f.board()->boosterTarget(), f.cell(1, 1));
    EXPECT_EQ(f.board()->getTurnState(), Board::StateBoosterTarget);
    f.touchEnded();
}

TEST(Swap, FewMovesLeftSwitchesTheMusic) {
    BoardFixture f;
    LevelSettings settings;
    // Six moves, so that a single swap brings the count to five, where the music has to change.
    settings.moves = 6;
    ASSERT_TRUE(f.build("y r r b\nr g b g\ng b y p\n", settings)) << f.lastError();
    // The current music is static as well, so it is set by hand rather than relied on from an
    // earlier test.
    SoundManager::_currentMusicKind = SoundManager::kMusicLevel;
    f.drag(1, 0, Direction::Up);
    EXPECT_EQ(f.level()->movesLeft, 5);
    EXPECT_EQ(SoundManager::_currentMusicKind, SoundManager::kMusicFewMoves);
    EXPECT_TRUE(f.runUntilRest());
}

// The tutorial lifts the marked pieces over its shade: each copy must show over the tile
// laid under it, or the player sees empty tiles where the pieces to swap are.
TEST(Tutorial, TheMarkedPiecesShowOverTheirTiles) {
    BoardFixture f;
    ASSERT_TRUE(f.build(R"(
        T1y r   r
        T2r g   b
        g   b   y
    )")) << f.lastError();
    engine::Node* layer = f.board()->tutorialLayer;
    ASSERT_NE(layer, nullptr);
    int copies = 0;
    for (engine::Node* copy : layer->getChildren()) {
        // Only the lifted copies are candy sprites, so the cast tells them apart from the tiles,
        // the shade and the finger.
        if (dynamic_cast<CandySprite*>(copy) == nullptr) {
            continue;
        }
        ++copies;
        int tiles = 0;
        for (engine::Node* other : layer->getChildren()) {
            // The tile lies centred on the copy's cell; the finger hangs from its corner.
            const bool tile = dynamic_cast<CandySprite*>(other) == nullptr &&
                              other->getPosition() == copy->getPosition() &&
                              other->getAnchorPoint() == engine::Vec2{0.5f, 0.5f};
            if (tile) {
                ++tiles;
                EXPECT_LT(other->getLocalZOrder(), copy->getLocalZOrder());
            }
        }
        EXPECT_EQ(tiles, 1);
    }
    // One copy for each of the cells marked T1 and T2. Without this count the loop would also pass
    // on a layer that holds no copies at all.
    EXPECT_EQ(copies, 2);
}

TEST(Tutorial, OnlyMarkedCellsTakePartAndTheFirstRealAttemptEndsIt) {
    BoardFixture f;
    ASSERT_TRUE(f.build(R"(
        T1y r   r
        T2r g   b
        g   b   y
    )")) << f.lastError();
    Board& b = *f.board();
    ASSERT_TRUE(b.tutorialActive);
    ASSERT_NE(b.tutorialLayer, nullptr);
    EXPECT_NE(b.tutorialLayer->getChildByTag(3), nullptr);
    // Two different marks give two tagged children, and the second one starts out hidden.
    EXPECT_NE(b.tutorialLayer->getChildByTag(4), nullptr);
    EXPECT_FALSE(b.tutorialLayer->getChildByTag(4)->isVisible());

    EXPECT_FALSE(f.touchBegan(0, 1));  // not a tutorial cell
    f.touchEnded();
    EXPECT_FALSE(f.touchBegan(2, 2));
    f.touchEnded();
    CandySprite* other = nullptr;
    // The start cell is marked but the target (0, 1) is not, so the swap is refused with -1, and a
    // refused attempt leaves the tutorial running.
    EXPECT_EQ(b.canSwapCandies({0, 0}, Direction::Right, &other, false, true), -1);
    EXPECT_TRUE(b.tutorialActive);

    // The marked red dragged onto the other marked cell: the tutorial ends.
    EXPECT_TRUE(f.drag(1, 0, Direction::Up));
    EXPECT_FALSE(b.tutorialActive);
    EXPECT_EQ(b.tutorialLayer, nullptr);
    EXPECT_TRUE(f.runUntilRest());
}

TEST(Tutorial, OneFingerShowsTheMarkAnimationInstead) {
    BoardFixture f;
    ASSERT_TRUE(f.build("T1r y b\nT0g p o\nb o g\n")) << f.lastError();
    Board& b = *f.board();
    ASSERT_NE(b.tutorialLayer, nullptr);
    engine::Node* finger = b.tutorialLayer->getChildByTag(3);
    ASSERT_NE(finger, nullptr);
    // The finger node exists in this setup too, but stays hidden, and there is no second one.
    EXPECT_FALSE(finger->isVisible());
    EXPECT_EQ(b.tutorialLayer->getChildByTag(4), nullptr);
    // Shade, one finger, the mark animation, and a tile and a piece copy per tutorial cell.
    EXPECT_EQ(b.tutorialLayer->getChildrenCount(), 7u);
}

}  // namespace
}  // namespace boardtest
