// A player who does not wait: touches during flights, strikes, falls and bounces, a
// finger held through a shuffle. Whatever the finger does, the board comes to rest sound,
// spends moves only for real swaps and reports what the player achieved.
#include <cmath>
#include <optional>

#include "TurnTestSupport.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Director.h"
#include "game/base/Math.h"
#include "game/board/Level.h"
#include "support/HeldBoardTest.h"

namespace {

using boardtest::patternGrid;
using turntest::RecordingHost;
using turntest::TurnTest;
using Reason = ExplosionReason;

struct Swap {
    IntVec2 from;
    Direction dir;
};

// The first swap the board would take, scanning row by row.
std::optional<Swap> firstSwap(Board& board) {
    for (std::int32_t r = 0; r < board.rows; ++r) {
        for (std::int32_t c = 0; c < board.cols; ++c) {
            for (const Direction dir : {Direction::Right, Direction::Down}) {
                CandySprite* other = nullptr;
                if (board.canSwapCandies({r, c}, dir, &other, false, false) > 0) {
                    return Swap{{r, c}, dir};
                }
            }
        }
    }
    return std::nullopt;
}

// A neighbour direction of (row, col) that stays on the board.
Direction inwards(const Board& board, std::int32_t row, std::int32_t col) {
    if (col + 1 < board.cols) {
        return Direction::Right;
    }
    return col > 0 ? Direction::Left : (row > 0 ? Direction::Up : Direction::Down);
}

class ImpatientPlayer : public TurnTest {
protected:
    void TearDown() override {
        if (board()) {
            board()->host = nullptr;
        }
        TurnTest::TearDown();
    }

    // A fresh board for the next seed, once the effects of the last one have gone back to
    // the factory.
    bool rebuild(const std::string& grid, const boardtest::LevelSettings& settings) {
        if (board()) {
            board()->host = nullptr;
            advance(3.0f);
        }
        return build(grid, settings);
    }

    void explodeCell(int row, int col) {
        cell(row, col)->explode(Reason::ByDefault, false, CandyAndTargetID::None);
    }

    // The cell a flight is heading for (marked while the fly is in the air).
    std::optional<IntVec2> targetedCell() const {
        for (std::int32_t r = 0; r < board()->rows; ++r) {
            for (std::int32_t c = 0; c < board()->cols; ++c) {
                if (cell(r, c) && cell(r, c)->flyTargeted) {
                    return IntVec2{r, c};
                }
            }
        }
        return std::nullopt;
    }

    void expectSoundRest() {
        ASSERT_TRUE(runUntilRest()) << print();
        EXPECT_EQ(board()->validateAtRest(), "") << print();
    }

    RecordingHost host;
};

// Two flies set off 0.15 s apart; when the first has landed the second is still in the
// air, and the player drags the piece it is heading for.
TEST_F(ImpatientPlayer, DragAtAFlysTargetWhileItIsInTheAir) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        boardtest::LevelSettings settings;
        settings.seed = seed;
        ASSERT_TRUE(
            rebuild(patternGrid(7, 7, {"r", "y", "b"}, {{{3, 1}, "gF"}, {{3, 5}, "gF"}}), settings))
            << lastError();
        const std::int32_t moves = level()->movesLeft;
        explodeCell(3, 1);
        advance(0.15f);
        explodeCell(3, 5);
        advance(1.1f);  // the first fly has landed (1.2 s), the second lands at 1.35 s
        const std::optional<IntVec2> target = targetedCell();
        ASSERT_TRUE(target) << "seed " << seed;
        const bool claimed =
            drag(target->row, target->col, inwards(*board(), target->row, target->col), 0.6f);
        EXPECT_FALSE(claimed) << "seed " << seed << ": a touch taken while a fly is in the air";
        expectSoundRest();
        EXPECT_EQ(level()->movesLeft, moves) << "seed " << seed;
    }
}

// A board without a move shuffles itself while the player keeps a finger on a piece;
// dragging afterwards must not swap the piece the shuffle took away, nor spend a move.
TEST_F(ImpatientPlayer, FingerHeldThroughAShuffle) {
    // Four colours in diagonal stripes: no swap makes three in a row.
    const std::string noMoves = patternGrid(
        5, 5, {"r", "y", "b"}, {{{0, 0}, "g"}, {{1, 3}, "g"}, {{3, 1}, "g"}, {{4, 4}, "g"}});
    int tried = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        boardtest::LevelSettings settings;
        settings.seed = seed;
        ASSERT_TRUE(rebuild(noMoves, settings)) << lastError();
        ASSERT_FALSE(board()->canBeShowHint());
        const std::int32_t moves = level()->movesLeft;
        ASSERT_TRUE(touchBegan(2, 2));
        CandySprite* held = piece(2, 2);
        // The shuffle comes 1 s after the touch made the board idle; it takes 0.8 s.
        advance(2.0f);
        if (piece(2, 2) == held) {
            touchEnded();
            continue;
        }
        // A drag that would make a match from the cell under the finger.
        std::optional<Direction> matching;
        for (const Direction dir :
             {Direction::Up, Direction::Left, Direction::Down, Direction::Right}) {
            CandySprite* other = nullptr;
            if (board()->canSwapCandies({2, 2}, dir, &other, false, false) > 0) {
                matching = dir;
                break;
            }
        }
        if (!matching) {
            touchEnded();
            continue;
        }
        ++tried;
        touchMoved(2, 2, *matching, 0.6f);
        touchEnded();
        expectSoundRest();
        EXPECT_EQ(level()->movesLeft, moves)
            << "seed " << seed << ": a move spent by a stale touch";
    }
    EXPECT_GT(tried, 0) << "no seed moved the held piece next to a match";
}

// A colour bomb swapped with a candy: while its beams and strikes run, the player keeps
// trying the other swap on the board. Only the bomb's swap is a move.
TEST_F(ImpatientPlayer, SwapsDuringColourBombStrikesAreRefused) {
    ASSERT_TRUE(build(patternGrid(6, 6, {"r", "y", "g"},
                                  {{{5, 0}, "@"},
                                   {{5, 1}, "b"},
                                   {{0, 3}, "b"},
                                   {{2, 5}, "b"},
                                   {{0, 0}, "p"},
                                   {{0, 1}, "p"},
                                   {{1, 2}, "p"}})))
        << lastError();
    ASSERT_TRUE(firstSwap(*board()));
    const std::int32_t moves = level()->movesLeft;
    drag(5, 0, Direction::Right);
    // Three blue targets: beams until 0.5 s, strikes landing 0.4 s later.
    for (int frame = 0; frame < 60; ++frame) {
        if (const std::optional<Swap> swap = firstSwap(*board())) {
            drag(swap->from.row, swap->from.col, swap->dir);
        } else {
            step(1);
        }
        if (board()->pieces.count() < 35) {
            break;  // the strikes have landed
        }
    }
    EXPECT_EQ(level()->movesLeft, moves - 1);
    expectSoundRest();
}

// The last move sets off a colour bomb that takes every blue candy the level asks for:
// the level is won, never out of moves.
TEST_F(ImpatientPlayer, LastMoveColourBombThatClearsTheTargetWins) {
    boardtest::LevelSettings settings;
    settings.moves = 1;
    settings.colors = 0b100011;  // refills bring red, yellow and orange, never blue
    const std::string grid = patternGrid(5, 5, {"r", "y", "b"}, {{{2, 2}, "@"}});
    ASSERT_TRUE(boardtest::parseGrid(grid).ok());
    int blues = 0;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            blues += (r + c) % 3 == 2 && !(r == 2 && c == 2) ? 1 : 0;
        }
    }
    settings.targets = {{3, blues}};
    ASSERT_TRUE(build(grid, settings)) << lastError();
    board()->host = &host;
    ASSERT_EQ(kind(2, 3), 3);
    drag(2, 2, Direction::Right);
    ASSERT_TRUE(runUntilRest(60.0f)) << print();
    step(10);
    EXPECT_TRUE(level()->isSuccess());
    EXPECT_EQ(host.outOfMoves, 0);
    EXPECT_EQ(host.wins, 1);
}

// Random candies under a row of sources, with red, red, yellow, red across row 3: moving
// the yellow away makes three reds.
constexpr const char* kRedsUnderSources = R"(
    S?  S?  S?  S?  S?
    ?   ?   ?   ?   ?
    ?   ?   ?   ?   ?
    r   r   y   r   ?
    ?   ?   ?   ?   ?
)";

// Pieces that have just landed bounce; the player swaps one of them at once.
TEST_F(ImpatientPlayer, SwapOfAPieceStillBouncing) {
    int swapped = 0;
    for (unsigned seed = 1; seed <= 20 && swapped < 3; ++seed) {
        boardtest::LevelSettings settings;
        settings.seed = seed;
        ASSERT_TRUE(rebuild(kRedsUnderSources, settings)) << lastError();
        drag(3, 2, Direction::Up);
        // A frame in which a landed piece is up in its bounce, nothing else moves, and a
        // swap of that piece makes a match.
        std::optional<Swap> swap;
        for (int frame = 0; frame < 120 && !swap; ++frame) {
            step(1);
            bool calm = true;
            for (CandySprite* p : board()->pieces) {
                calm = calm && p->state == CandyState::Idle;
            }
            for (CandySprite* p : board()->pieces) {
                const float lift = p->getPositionY() - board()->getCellCenter(p->row, p->col).y;
                if (!calm || p->getNumberOfRunningActions() == 0 || lift < 2.0f) {
                    continue;
                }
                for (const Direction dir :
                     {Direction::Up, Direction::Left, Direction::Down, Direction::Right}) {
                    CandySprite* other = nullptr;
                    if (board()->canSwapCandies({p->row, p->col}, dir, &other, false, false) > 0) {
                        swap = Swap{{p->row, p->col}, dir};
                        break;
                    }
                }
                if (swap) {
                    break;
                }
            }
        }
        if (!swap) {
            continue;
        }
        ++swapped;
        drag(swap->from.row, swap->from.col, swap->dir);
        expectSoundRest();
    }
    EXPECT_GT(swapped, 0);
}

// The player swaps and puts a finger down again on every frame. The match explodes, and
// the pieces above start falling only on the next frame: in between nothing moves at all.
// The first touch the board takes must come after the whole cascade and the move's steps,
// never in such a gap, where a second swap would be played on a board about to change;
// and as soon as the board has settled, since it has no belt, frost or package to step.
TEST_F(ImpatientPlayer, AFingerDownEveryFrameAfterASwapWaitsForItsCascade) {
    int played = 0;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        boardtest::LevelSettings settings;
        settings.seed = seed;
        ASSERT_TRUE(rebuild(kRedsUnderSources, settings)) << lastError();
        ASSERT_TRUE(runUntilRest()) << print();
        if (kind(3, 0) != 1 || kind(3, 1) != 1 || kind(3, 2) != 2 || kind(3, 3) != 1) {
            continue;  // the start's own matches took the row apart
        }
        ++played;
        const std::int32_t scoreBefore = score();
        ASSERT_TRUE(drag(3, 2, Direction::Right));
        // Down and up again between two frames, so that no frame goes untried.
        const engine::Vec2 finger = cellPoint(4, 0);
        bool taken = false;
        int settledFrames = 0;
        for (int frame = 0; frame < 60 * 30 && !taken; ++frame) {
            settledFrames = board()->isSettled() ? settledFrames + 1 : 0;
            app().touchBegan(finger);
            taken = board()->selectedPiece() && board()->touchCell() == IntVec2{4, 0};
            app().touchEnded(finger);
            step(1);
        }
        ASSERT_TRUE(taken) << "seed " << seed;
        // Nor later: the steps of this board have nothing to do and cost no frames.
        EXPECT_LE(settledFrames, 2) << "seed " << seed;
        EXPECT_GT(score(), scoreBefore) << "seed " << seed << ": a touch taken before the match";
        int empty = 0;
        for (int r = 0; r < board()->rows; ++r) {
            for (int c = 0; c < board()->cols; ++c) {
                empty += piece(r, c) == nullptr;
            }
        }
        EXPECT_EQ(empty, 0) << "seed " << seed << ": a touch taken before the fall\n" << print();
        EXPECT_FALSE(board()->playerMoved) << "seed " << seed;
        EXPECT_EQ(board()->validateAtRest(), "") << "seed " << seed << "\n" << print();
    }
    EXPECT_GT(played, 2);
}

// A piece reserved as a flight's target must not let a second swap in while the first
// swap's pieces are still busy.
TEST_F(ImpatientPlayer, AReservedPieceDoesNotHideASwapInProgress) {
    ASSERT_TRUE(build(patternGrid(5, 5, {"r", "y", "b"}, {{{4, 0}, "b"}, {{0, 4}, "r"}})))
        << lastError();
    const std::optional<Swap> swap = firstSwap(*board());
    ASSERT_TRUE(swap);
    ASSERT_TRUE(touchBegan(swap->from.row, swap->from.col));
    touchMoved(swap->from.row, swap->from.col, swap->dir);
    // As a flight chooses its target while the swap runs.
    piece(0, 0)->state = CandyState::Reserved;
    EXPECT_EQ(board()->getWholeCandyState(), static_cast<std::int32_t>(CandyState::Busy));
    touchEnded();
    // The swap's pieces are busy for 0.22 s: another touch now is no swap.
    EXPECT_FALSE(touchBegan(2, 2));
    touchEnded();
    piece(0, 0)->state = CandyState::Idle;
    expectSoundRest();
}

// A second finger comes down on another piece while the first holds its own (a thumb
// resting on the board). The first finger's drag swaps its own piece, once; the second
// finger, lifted or still down, plays nothing of its own meanwhile.
TEST_F(ImpatientPlayer, ASecondFingerDoesNotTakeOverTheFirstFingersSwap) {
    constexpr int kSecondFinger = 1;
    for (const bool secondLifts : {false, true}) {
        SCOPED_TRACE(secondLifts ? "second finger lifted" : "second finger held");
        ASSERT_TRUE(rebuild(patternGrid(5, 5, {"r", "y", "b"}, {{{4, 0}, "b"}, {{0, 4}, "r"}}), {}))
            << lastError();
        const std::optional<Swap> swap = firstSwap(*board());
        ASSERT_TRUE(swap);
        const std::int32_t moves = level()->movesLeft;
        const IntVec2 elsewhere{4, 4};
        ASSERT_NE(elsewhere, swap->from);
        ASSERT_TRUE(touchBegan(swap->from.row, swap->from.col));
        const engine::Vec2 thumb = cellPoint(elsewhere.row, elsewhere.col);
        app().touchBegan(thumb, kSecondFinger);
        step(1);
        EXPECT_EQ(board()->touchCell(), swap->from);
        if (secondLifts) {
            app().touchEnded(thumb, kSecondFinger);
            step(1);
        }
        touchMoved(swap->from.row, swap->from.col, swap->dir);
        if (!secondLifts) {
            // The thumb slides too while the swap plays.
            app().touchMoved({thumb.x - cellWidth(), thumb.y}, kSecondFinger);
            step(1);
        }
        touchEnded();
        if (!secondLifts) {
            app().touchEnded(thumb, kSecondFinger);
        }
        expectSoundRest();
        EXPECT_EQ(level()->movesLeft, moves - 1) << "the first finger's swap, once";
    }
}

// New pieces enter one after another; the delay of an entry belongs to that entry, so a
// later fall of the same pieces is not staggered and nothing overlaps in the column.
TEST_F(ImpatientPlayer, EntryDelaysBelongToTheirEntry) {
    ASSERT_TRUE(build(R"(
        Sb  Sg  Sp
        r   y   g
        r   g   p
        y   r   b
        r   b   g
        g   p   y
    )")) << lastError();
    explodeCell(1, 0);
    explodeCell(2, 0);
    explodeCell(4, 0);
    ASSERT_TRUE(runUntilRest()) << print();
    for (const CandySprite* p : board()->pieces) {
        EXPECT_EQ(p->delaySteps, 0) << "piece at (" << p->row << ", " << p->col << ")";
    }
    // Now the bottom of the column goes: everything above falls one cell.
    explodeCell(5, 0);
    int overlaps = 0;
    const float x = board()->getCellCenter(0, 0).x;
    for (int frame = 0; frame < 90; ++frame) {
        step(1);
        std::vector<float> ys;
        for (const CandySprite* p : board()->pieces) {
            if (std::abs(p->getPositionX() - x) < 1.0f) {
                ys.push_back(p->getPositionY());
            }
        }
        for (std::size_t i = 0; i < ys.size(); ++i) {
            for (std::size_t j = i + 1; j < ys.size(); ++j) {
                overlaps += std::abs(ys[i] - ys[j]) < board()->cellSize.height * 0.5f ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(overlaps, 0);
    expectSoundRest();
}

}  // namespace

namespace {

using turntest::TurnTest;
using Reason = ExplosionReason;

using LongRuns = TurnTest;

// A piece reserved as a flight's target once let the loop explode a queued group while
// another of its members was still falling in: the member slid to its anchor from
// mid-air and came to rest off its cell.
TEST_F(LongRuns, AReservedPieceDoesNotLetAGroupTakeAFallingPiece) {
    ASSERT_TRUE(build(patternGrid(5, 5, {"r", "y", "b"}))) << lastError();
    CandySprite* falling = piece(1, 1);
    falling->addPathStep({1, 1});
    falling->setPosition(board()->getCellCenter(0, 1));
    ASSERT_TRUE(falling->startMove());
    piece(4, 4)->state = CandyState::Reserved;
    auto* group = new CandyList();
    group->reason = Reason::ByMatch;
    group->add(piece(2, 2));
    group->add(falling);
    group->add(piece(3, 3));
    board()->explosionGroups.add(group);
    step(3);
    EXPECT_EQ(board()->explosionGroups.count(), 1) << "a group exploded while a member fell";
    piece(4, 4)->state = CandyState::Idle;
    ASSERT_TRUE(runUntilRest()) << print();
    EXPECT_EQ(board()->validateAtRest(), "") << print();
}

// After a full board has been refilled, a blast along the bottom row lets every column
// fall by one cell at once: the entry delays of the refill (up to 0.9 s) are not carried
// into this fall, which used to stretch every later cascade of the level.
TEST_F(LongRuns, AFallAfterARefillIsNotHeldByTheRefillsDelays) {
    std::string grid;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            grid += (r == 0 ? "S?" : "?");
            grid += c < 8 ? "  " : "\n";
        }
    }
    ASSERT_TRUE(build(grid)) << lastError();
    const auto clearRow = [this](int r) {
        for (int c = 0; c < 9; ++c) {
            cell(r, c)->explode(Reason::BySpecial, false, CandyAndTargetID::None);
        }
    };
    for (int r = 0; r < 9; ++r) {
        clearRow(r);
    }
    ASSERT_TRUE(runUntilRest(60.0f));
    clearRow(8);
    const double start = app().director().getElapsedTime();
    ASSERT_TRUE(app().stepUntil(
        [this] {
            for (int c = 0; c < 9; ++c) {
                if (!piece(8, c)) {
                    return false;
                }
            }
            return board()->arePiecesIdle();
        },
        10.0f));
    // One step of 0.1 s wait, one cell of 0.1 s, and the new piece's own 0.1 s.
    EXPECT_LE(app().director().getElapsedTime() - start, 0.5);
}

}  // namespace
