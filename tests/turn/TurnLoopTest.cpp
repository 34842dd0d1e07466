// The frame update: what it does in which frame, what holds it back, the praise and the
// end of a level.
#include "TurnTestSupport.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/backends/headless/HeadlessAudio.h"
#include "engine/content/Sprite.h"
#include "game/base/SoundManager.h"
#include "game/board/BoardTestAccess.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using turntest::TurnTest;
using Reason = ExplosionReason;

// A small board with no ready match and a source over every column.
constexpr const char* kQuietBoard = R"(
    Sr  Sg  Sb  Sy
    g   b   y   r
    b   y   r   g
    y   r   g   b
)";

// Every test starts from the quiet board at rest with `host` attached, so whatever happens
// afterwards comes from the test's own changes.
class TurnLoop : public TurnTest {
protected:
    // A fatal failure here keeps gtest from running the test body, so the tests need not check for
    // a missing board.
    void SetUp() override {
        TurnTest::SetUp();
        ASSERT_TRUE(build(kQuietBoard)) << lastError();
        board()->host = &host;
        ASSERT_TRUE(runUntilRest());
    }

    std::int32_t movingPieces() const {
        std::int32_t moving = 0;
        for (const CandySprite* p : board()->pieces) {
            moving += p->state == CandyState::Moving ? 1 : 0;
        }
        return moving;
    }

    // Sprites of the praise banner in the first effect layer.
    std::int32_t banners() const {
        // Looks at direct children only, and counts classes derived from Sprite too.
        std::int32_t count = 0;
        for (engine::Node* child : board()->effectLayer->getChildren()) {
            count += dynamic_cast<engine::Sprite*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }
};

// The explosion at (3, 0) leaves a gap, so the first frame starts the fall in column 0 and leaves
// the queued group alone. Kind 3 is the b still standing in the far corner.
TEST_F(TurnLoop, AFrameThatStartsAFallExplodesNothing) {
    board()->explodeCandy(piece(3, 0), Reason::ByDefault, false);
    queueGroup({{3, 3}}, Reason::ByDefault);
    step();
    EXPECT_GT(movingPieces(), 0);
    EXPECT_EQ(board()->explosionGroups.count(), 1);
    EXPECT_EQ(kind(3, 3), 3);
    ASSERT_TRUE(runUntilRest());
    EXPECT_TRUE(board()->explosionGroups.empty());
    EXPECT_EQ(board()->validateAtRest(), "");
}

// Without a gap at the start, the first frame is free to explode the group. The hole it makes
// reads as kind 0, and the fall into it starts only in the second frame.
TEST_F(TurnLoop, QueuedGroupsExplodeBeforeTheMatchPass) {
    queueGroup({{3, 3}}, Reason::ByDefault);
    step();
    EXPECT_TRUE(board()->explosionGroups.empty());
    EXPECT_EQ(kind(3, 3), 0);
    EXPECT_EQ(movingPieces(), 0);
    step();
    EXPECT_GT(movingPieces(), 0);
}

// One piece in any of the four listed states holds back the whole board, even a group in the
// opposite corner, and stops the idle clock as well. A reserved piece lets the group explode in
// the next frame.
TEST_F(TurnLoop, BusyPiecesHoldEverythingReservedOnesDoNot) {
    for (const CandyState state :
         {CandyState::Busy, CandyState::Converting, CandyState::Exploding, CandyState::Moving}) {
        SCOPED_TRACE(static_cast<int>(state));
        piece(0, 0)->state = state;
        queueGroup({{3, 3}}, Reason::ByDefault);
        const float idle = board()->idleTime;
        step(3);
        EXPECT_EQ(board()->explosionGroups.count(), 1);
        EXPECT_EQ(board()->idleTime, idle);
        // The held group never ran, so it is removed by hand; left in place, it would make the
        // count 2 for the next state.
        board()->explosionGroups.deleteAll();
        piece(0, 0)->state = CandyState::Idle;
    }
    piece(0, 0)->state = CandyState::Reserved;
    queueGroup({{3, 3}}, Reason::ByDefault);
    step();
    EXPECT_TRUE(board()->explosionGroups.empty());
    piece(0, 0)->state = CandyState::Idle;
}

// The account of piece states is asked several times within one frame, with writes in
// between (a fox starting its walk, a maker waking its pieces): each answer must be the one a
// fresh walk over the pieces gives, whatever was asked just before.
TEST_F(TurnLoop, PieceStateAccountAnswersForEveryChangeBetweenTwoQuestions) {
    using State = CandyState;
    // The account is the numeric value of a piece state, or 0 when no piece on the board is in any
    // but the idle state.
    const auto whole = [](State s) { return static_cast<std::int32_t>(s); };
    // `before` sets the scene, one question is asked, `change` alters a piece, and `answer` is
    // what the second question must give.
    struct Case {
        const char* what;
        std::function<void(TurnLoop&)> before;  // then one question
        std::function<void(TurnLoop&)> change;  // then the question again
        std::int32_t answer;
    };
    // The third case shows the ranking: with one piece reserved and one busy, the busy one going
    // idle must uncover Reserved, not 0. The fifth sets the row to `rows`, one past the last valid
    // index, so the piece still exists but no longer counts.
    const std::vector<Case> cases = {
        {"a piece starts moving", [](TurnLoop&) {},
         [](TurnLoop& t) { t.piece(1, 1)->state = State::Moving; }, whole(State::Moving)},
        {"a piece is reserved", [](TurnLoop&) {},
         [](TurnLoop& t) { t.piece(1, 1)->state = State::Reserved; }, whole(State::Reserved)},
        {"the busy one of a busy and a reserved piece goes idle",
         [](TurnLoop& t) {
             t.piece(1, 1)->state = State::Reserved;
             t.piece(2, 2)->state = State::Busy;
         },
         [](TurnLoop& t) { t.piece(2, 2)->state = State::Idle; }, whole(State::Reserved)},
        {"a moving piece lands", [](TurnLoop& t) { t.piece(1, 1)->state = State::Moving; },
         [](TurnLoop& t) { t.piece(1, 1)->state = State::Idle; }, 0},
        {"a busy piece steps off the used area",
         [](TurnLoop& t) { t.piece(3, 3)->state = State::Busy; },
         [](TurnLoop& t) { t.piece(3, 3)->row = t.board()->rows; }, 0},
        {"a busy piece leaves the board",
         [](TurnLoop& t) { t.piece(3, 3)->state = State::Exploding; },
         [](TurnLoop& t) { t.piece(3, 3)->destroy(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Some changes cannot be undone, such as a destroyed piece, so each case gets a new board.
        ASSERT_TRUE(build(kQuietBoard)) << lastError();
        c.before(*this);
        // The result is dropped on purpose: this is the first question, and an answer remembered
        // from it would be out of date after the change.
        board()->getWholeCandyState();
        c.change(*this);
        EXPECT_EQ(board()->getWholeCandyState(), c.answer);
        EXPECT_EQ(board()->arePiecesIdle(), c.answer == 0);
    }
}

// Two kinds of hold in turn: one that lasts until its matching release, and one that runs out by
// itself.
TEST_F(TurnLoop, FlightsAndHoldTimeHoldTheLoop) {
    queueGroup({{3, 3}}, Reason::ByDefault);
    board()->holdTurn(Work::Flight);
    step(2);
    EXPECT_EQ(board()->explosionGroups.count(), 1);
    board()->releaseTurn(Work::Flight);
    // Set before any frame runs after the release, so there is no gap in which the group could
    // explode. The 0.05 s outlast two frames but not four.
    board()->holdFor(0.05f);
    step(2);
    EXPECT_EQ(board()->explosionGroups.count(), 1);
    step(2);
    EXPECT_TRUE(board()->explosionGroups.empty());
}

TEST_F(TurnLoop, NothingResolvesOutsideThePlayState) {
    for (const std::int32_t state :
         {Board::StateOff, Board::StateBoosterTarget, Board::StateAnimating}) {
        // The animating state is reached as in play, by a hold on a running board. startPlay is
        // needed first because the round before left the board waiting for a booster target.
        if (state == Board::StateAnimating) {
            board()->startPlay();
            board()->holdTurn(Work::Flight);
        } else {
            BoardTestAccess::setTurnState(*board(), state);
        }
        queueGroup({{3, 3}}, Reason::ByDefault);
        step(2);
        EXPECT_EQ(board()->explosionGroups.count(), 1) << state;
        board()->explosionGroups.deleteAll();
        if (state == Board::StateAnimating) {
            board()->releaseTurn(Work::Flight);
        }
    }
    // Choosing a booster target keeps the bar usable although the board resolves nothing; a flight
    // switches it off.
    board()->awaitBoosterTarget();
    step();
    EXPECT_TRUE(host.barEnabled);
    board()->cancelBoosterTarget();
    board()->holdTurn(Work::Flight);
    step();
    EXPECT_FALSE(host.barEnabled);
    board()->releaseTurn(Work::Flight);
}

// The hold of 0.5 s runs out within the paused second, yet the group is still queued: time holds
// count down during a pause, resolving does not.
TEST_F(TurnLoop, PauseStopsAllButTheTimers) {
    GameState::_isPaused = true;
    board()->holdFor(0.5f);
    queueGroup({{3, 3}}, Reason::ByDefault);
    advance(1.0f);
    EXPECT_EQ(board()->explosionGroups.count(), 1);
    EXPECT_EQ(board()->holdTimeLeft(), 0.0f);
    // The flag is static and would outlive this board.
    GameState::_isPaused = false;
}

TEST_F(TurnLoop, PraiseOnlyAboveAThousandPoints) {
    // No hint or shuffle notice while the banner is watched.
    board()->tutorialActive = true;
    // The limit is strict: 1000 stays untouched with no banner, while 1001 shows one and sets the
    // score back to 0.
    board()->praiseScore = 1000;
    step(2);
    EXPECT_EQ(board()->praiseScore, 1000);
    EXPECT_EQ(banners(), 0);
    board()->praiseScore = 1001;
    app().audio().clear();
    step();
    EXPECT_EQ(board()->praiseScore, 0);
    EXPECT_EQ(banners(), 1);
    // The banner opens, holds and leaves after 1.1 s.
    advance(1.2f);
    EXPECT_EQ(banners(), 0);
}

TEST_F(TurnLoop, NoPraiseDuringTheBonusTime) {
    GameState::_isBonusTime = true;
    // Called directly, without any score, so it is the call itself that must refuse.
    board()->showPraise(TextType::Praise);
    EXPECT_EQ(banners(), 0);
}

// The report is latched: ten more frames at zero moves add nothing.
TEST_F(TurnLoop, OutOfMovesIsReportedOnceAndAgainAfterExtraMoves) {
    level()->movesLeft = 0;
    step(3);
    EXPECT_EQ(host.outOfMoves, 1);
    EXPECT_TRUE(GameState::_isEnded);
    step(10);
    EXPECT_EQ(host.outOfMoves, 1);
    // The play scene grants five moves.
    level()->movesLeft = 5;
    // Both flags must be cleared along with the grant. `endReported` would otherwise still block
    // the second report, which is due only when the moves reach 0 again.
    board()->endReported = false;
    GameState::_isEnded = false;
    step(5);
    EXPECT_EQ(host.outOfMoves, 1);
    level()->movesLeft = 0;
    step(3);
    EXPECT_EQ(host.outOfMoves, 2);
    EXPECT_EQ(host.wins + host.loses, 0);
}

// A forced end goes straight to the lose report and does not pass through the out-of-moves one.
TEST_F(TurnLoop, ForcedEndShowsTheLoseDialog) {
    level()->forceEnd = true;
    step(3);
    EXPECT_EQ(host.loses, 1);
    EXPECT_EQ(host.outOfMoves, 0);
}

// A single moving piece delays the report even with no moves left; it comes once the piece is
// idle.
TEST_F(TurnLoop, EndIsDetectedOnlyAtRest) {
    level()->movesLeft = 0;
    piece(1, 1)->state = CandyState::Moving;
    step(3);
    EXPECT_EQ(host.outOfMoves, 0);
    EXPECT_FALSE(GameState::_isEnded);
    piece(1, 1)->state = CandyState::Idle;
    step(2);
    EXPECT_EQ(host.outOfMoves, 1);
}

// A win first runs the bonus time (state 6 until the effect's last frame); the win is
// reported at the first rest after it.
TEST_F(TurnLoop, WinStartsTheBonusTimeBeforeTheReport) {
    level()->forceWin = true;
    level()->movesLeft = 0;  // won with the last move: no out-of-moves report
    // Empties the log so that the search below finds only sounds played from this frame on.
    app().audio().clear();
    step();
    EXPECT_TRUE(board()->bonusStarted);
    EXPECT_TRUE(GameState::_isBonusTime);
    EXPECT_EQ(level()->colorMask, 63);
    EXPECT_EQ(board()->getTurnState(), Board::StateAnimating);
    EXPECT_EQ(host.barStops, 1);
    EXPECT_EQ(host.wins, 0);
    const auto played = app().audio().files(engine::AudioCall::Op::PlayEffect);
    EXPECT_NE(std::find(played.begin(), played.end(), SoundManager::effectFile(32)), played.end());
    // Waits for the state rather than a fixed number of frames; the 10 s are only an upper bound.
    ASSERT_TRUE(
        app().stepUntil([&] { return board()->getTurnState() == Board::StatePlay; }, 10.0f));
    step(2);
    EXPECT_EQ(host.wins, 1);
    EXPECT_EQ(host.outOfMoves, 0);
    // More frames at rest must not report the same win twice.
    step(10);
    EXPECT_EQ(host.wins, 1);
}

TEST_F(TurnLoop, PerMoveStepsFinishTheMove) {
    board()->playerMoved = true;
    board()->conveyorStepDone = true;
    board()->fluxStepDone = true;
    // Clears the once-per-turn marks, so both steps are due again for the move flagged above.
    board()->resetCicleFlags();
    EXPECT_FALSE(board()->conveyorStepDone);
    EXPECT_FALSE(board()->fluxStepDone);
    // Each once-per-turn step may take a frame of its own before the move is done.
    ASSERT_TRUE(runUntilRest());
    // Rest can be reached before the move is closed, so some frames are added before looking.
    step(10);
    EXPECT_FALSE(board()->playerMoved);
}

TEST_F(TurnLoop, TutorialKeepsTheBoosterBarOffAndTheBoardIdle) {
    board()->tutorialActive = true;
    advance(4.0f);
    EXPECT_FALSE(host.barEnabled);
    // After 4 s the idle clock is still near zero, so nothing that waits for a long idle time can
    // start during a tutorial.
    EXPECT_LT(board()->idleTime, 0.1f);
    board()->tutorialActive = false;
    step();
    EXPECT_TRUE(host.barEnabled);
}

using BoardSwitch = TurnTest;

// The piece 103 in the middle, at (1, 1), is the only difference from the board below.
constexpr const char* kGoldBoard = R"(
    Sr  Sg  Sb
    g   103 y
    b   y   r
)";
constexpr const char* kNoGoldBoard = R"(
    Sr  Sg  Sb
    g   b   y
    b   y   r
)";

// The last argument of build picks the board to start on: the first of three here, so there is a
// next one to ask for.
TEST_F(BoardSwitch, GoldBoardAsksForTheNextOnceItsGoldIsGone) {
    boardtest::LevelSettings settings;
    settings.targets = {{144, 1}};
    ASSERT_TRUE(build({kGoldBoard, kNoGoldBoard, kNoGoldBoard}, settings, 0)) << lastError();
    host.firstTarget = CandyAndTargetID::TargetGold;
    board()->host = &host;
    step(5);
    EXPECT_EQ(host.switches, 0);
    cell(1, 1)->explode(Reason::BySpecial, false, CandyAndTargetID::None);
    // Makes sure the explosion really removed the gold; otherwise a missing switch would prove
    // nothing.
    ASSERT_NE(kind(1, 1), 103);
    ASSERT_TRUE(runUntilRest());
    step(5);
    // Five frames at rest bring one request, not five; `switchDone` records that it was made.
    EXPECT_EQ(host.switches, 1);
    EXPECT_TRUE(board()->switchDone);
}

// This board has no gold from the start, so the gold condition is already met and only its place
// as the last of two holds the switch back.
TEST_F(BoardSwitch, LastBoardNeverSwitches) {
    boardtest::LevelSettings settings;
    settings.targets = {{144, 1}};
    // A later board starts through its large door; here it is simply put into play.
    settings.prepare = false;
    ASSERT_TRUE(build({kGoldBoard, kNoGoldBoard}, settings, 1)) << lastError();
    host.firstTarget = CandyAndTargetID::TargetGold;
    board()->host = &host;
    board()->startPlay();
    ASSERT_TRUE(runUntilRest());
    step(5);
    EXPECT_EQ(host.switches, 0);
}

}  // namespace

namespace {

using turntest::TurnTest;

using ResolveOrder = TurnTest;

// A ready match waits while a queued group explodes and while the pieces above it fall.
TEST_F(ResolveOrder, MatchesAreSoughtOnlyWhenNothingFallsOrWaits) {
    // The top row is a ready match of three r from the start. No cell has a source, so what
    // explodes there stays empty and can be checked at the end.
    buildStill(R"(
        r  r  r  g
        g  b  g  y
        b  g  b  p
    )");
    board()->startPlay();
    // The list is handed to `explosionGroups`; the test does not delete it.
    auto* group = new CandyList();
    group->add(piece(2, 3));
    board()->explosionGroups.add(group);
    step();
    // First frame: the p at (2, 3) explodes while the match in the top row, kind 1, stays.
    EXPECT_EQ(kind(2, 3), 0);
    EXPECT_EQ(kind(0, 0), 1);
    step();
    // Second frame: the y from above already belongs to (2, 3) while it is still falling, and the
    // match goes on waiting. The assert guards the dereference that follows.
    ASSERT_NE(piece(2, 3), nullptr);
    EXPECT_EQ(piece(2, 3)->state, CandyState::Moving);
    EXPECT_EQ(kind(0, 0), 1);
    ASSERT_TRUE(runUntilRest());
    // Only after the fall has ended is the match found, and its three cells are left empty.
    EXPECT_EQ(kind(0, 0), 0);
    EXPECT_EQ(kind(0, 1), 0);
    EXPECT_EQ(kind(0, 2), 0);
}

}  // namespace
