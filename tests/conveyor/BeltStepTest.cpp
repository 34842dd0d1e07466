// The belt step after a move: every piece on a belt moves one cell along; the last piece of
// an open belt leaves and slides into the first cell from behind it.
#include <algorithm>
#include <map>

#include "ConveyorTestSupport.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"

namespace {

using conveyortest::ConveyorTest;
using conveyortest::kStepSeconds;
using BeltStep = ConveyorTest;

struct StepCase {
    const char* name;
    const char* grid;
    const char* after;
    // Whether one piece re-enters (hidden for a moment, then sliding in from behind).
    bool reenters;
};

const StepCase kStepCases[] = {
    {"straight belt of three", R"(
        12000:1  12000:2  12000:3
        g        p        o
     )",
     "b r y  g p o", true},
    // Clockwise: (1,0) -> (1,1) -> (2,1) -> (2,0) -> (1,0).
    {"closed loop of four bends", R"(
        p       o
        1000:1  2000:2
        4000:4  3000:3
     )",
     "p o  g r  b y", false},
    // Open, but the last cell (1,0) is next to the first (0,0): its piece moves up directly.
    {"last cell next to the first", R"(
        12000:1  2000:2  p
        9000:4   3000:3  o
     )",
     "g r p  b y o", false},
    {"one cell", "g 12000:1 b", "g r b", true},
};

// Whether `at` lies outside the straight way from `from` to `to` (a little slack for the
// easing): a piece seen there left its belt and came back in from behind the first cell.
bool offTheWay(engine::Vec2 at, engine::Vec2 from, engine::Vec2 to) {
    constexpr float kSlack = 1.0f;
    return at.x < std::min(from.x, to.x) - kSlack || at.x > std::max(from.x, to.x) + kSlack ||
           at.y < std::min(from.y, to.y) - kSlack || at.y > std::max(from.y, to.y) + kSlack;
}

TEST_F(BeltStep, EveryPieceMovesOneCellAlong) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.name);
        buildStill(c.grid);
        struct Traveller {
            CandySprite* piece;
            engine::Vec2 from;
            std::vector<engine::Vec2> seen;
        };
        std::vector<Traveller> travellers;
        for (const List<Cell*>* belt : board()->conveyors) {
            for (const Cell* at : *belt) {
                CandySprite* p = piece(at->row, at->col);
                travellers.push_back({p, p->getPosition(), {}});
            }
        }
        board()->resetCicleFlags();
        ASSERT_TRUE(board()->processWithConveyor());
        for (float t = 0; t < kStepSeconds + 0.05f; t += 1.0f / 60) {
            step();
            for (Traveller& traveller : travellers) {
                traveller.seen.push_back(traveller.piece->getPosition());
            }
        }
        EXPECT_EQ(boardTokens(), tokens(c.after)) << print();
        bool reentered = false;
        for (const Traveller& traveller : travellers) {
            CandySprite* p = traveller.piece;
            EXPECT_EQ(p->state, CandyState::Idle);
            EXPECT_TRUE(p->isVisible());
            const engine::Vec2 centre = board()->getCellCenter(p->row, p->col);
            EXPECT_NEAR(p->getPosition().x, centre.x, 0.01f);
            EXPECT_NEAR(p->getPosition().y, centre.y, 0.01f);
            for (const engine::Vec2& at : traveller.seen) {
                reentered = reentered || offTheWay(at, traveller.from, centre);
            }
        }
        EXPECT_EQ(reentered, c.reenters);
        EXPECT_NE(board()->getTurnState(), Board::StateAnimating);
        EXPECT_TRUE(board()->validateAtRest().empty()) << board()->validateAtRest();
    }
}

// A piece keeps its cell while it moves and takes the next one when it arrives; the board
// is held meanwhile. The re-entering piece slides in from the left of the first cell.
TEST_F(BeltStep, PiecesTakeTheirCellOnArrivalAndTheBoardWaits) {
    buildStill(R"(
        12000:1  12000:2  12000:3
        g        p        o
    )");
    CandySprite* x = piece(0, 0);
    CandySprite* z = piece(0, 2);
    board()->resetCicleFlags();
    ASSERT_TRUE(board()->processWithConveyor());
    EXPECT_EQ(board()->getTurnState(), Board::StateAnimating);
    EXPECT_EQ(x->state, CandyState::Busy);
    advance(0.3f);  // halfway through the slide
    EXPECT_EQ(x->col, 0);
    EXPECT_EQ(z->col, 2);
    EXPECT_EQ(board()->getTurnState(), Board::StateAnimating);
    EXPECT_FALSE(board()->isAtRest());
    const float entry = board()->getCellCenter(0, -1).x;
    EXPECT_GT(z->getPosition().x, entry);
    EXPECT_LT(z->getPosition().x, board()->getCellCenter(0, 0).x);
    advance(kStepSeconds - 0.3f + 0.05f);
    EXPECT_EQ(x->col, 1);
    EXPECT_EQ(z->col, 0);
    EXPECT_NE(board()->getTurnState(), Board::StateAnimating);
    EXPECT_TRUE(board()->isAtRest());
}

TEST_F(BeltStep, RunsOncePerMoveAndPlaysItsSound) {
    buildStill("12000:1 12000:2 12000:3\n9000:4 9000:5 9000:6");
    auto beltSounds = [this] {
        const auto files = app().audio().files(engine::AudioCall::Op::PlayEffect);
        return std::count_if(files.begin(), files.end(), [](const std::string& file) {
            return file.ends_with("conveyor_belt_move.ogg");
        });
    };
    board()->resetCicleFlags();
    EXPECT_TRUE(board()->processWithConveyor());
    EXPECT_FALSE(board()->processWithConveyor());  // the same move: nothing more
    advance(0.1f);
    EXPECT_EQ(beltSounds(), 0);
    advance(kStepSeconds);
    EXPECT_EQ(beltSounds(), 2);  // one per belt
    EXPECT_EQ(boardTokens(), tokens("b r y  p o g"));
    EXPECT_FALSE(board()->processWithConveyor());
    board()->resetCicleFlags();  // the next committed swap
    EXPECT_TRUE(board()->processWithConveyor());
    advance(kStepSeconds + 0.05f);
    EXPECT_EQ(boardTokens(), tokens("y b r  o g p"));
}

TEST_F(BeltStep, WithoutBeltsTheStepOnlyAnswers) {
    buildStill("r y b\ng p o");
    board()->startPlay();
    board()->resetCicleFlags();
    // Done at once: the loop goes on to the next step in the same frame.
    EXPECT_FALSE(board()->processWithConveyor());
    EXPECT_TRUE(board()->conveyorStepDone);
    EXPECT_EQ(board()->getTurnState(), Board::StatePlay);
    EXPECT_FALSE(board()->processWithConveyor());
    EXPECT_EQ(board()->effectLayer->getChildren().size(), 0u);
}

// Nothing moves a piece, so nothing would end the animating state but the step itself.
TEST_F(BeltStep, AnEmptyBeltStillReturnsTheBoardToPlay) {
    buildStill("12000:150 12000:150 r");
    board()->resetCicleFlags();
    ASSERT_TRUE(board()->processWithConveyor());
    EXPECT_EQ(board()->getTurnState(), Board::StateAnimating);
    advance(kStepSeconds - 0.1f);
    EXPECT_EQ(board()->getTurnState(), Board::StateAnimating);
    advance(0.15f);
    EXPECT_NE(board()->getTurnState(), Board::StateAnimating);
}

// A 2 x 2 piece stands on four cells; it cannot travel with one of them, and the pieces
// behind it would be pushed under its corner: the belt stands still.
TEST_F(BeltStep, ALargePieceStaysPut) {
    buildStill(R"(
        12000:111  12000:0  12000:3
        g          -        o
        y          r        p
    )");
    CandySprite* large = piece(0, 0);
    ASSERT_TRUE(large && large->isLarge);
    CandySprite* blue = piece(0, 2);
    runBeltStep();
    EXPECT_EQ(piece(0, 0), large);
    EXPECT_EQ(large->row, 0);
    EXPECT_EQ(large->col, 0);
    EXPECT_EQ(large->state, CandyState::Idle);
    // Its cell stays taken, so the piece that would re-enter under its corner waits.
    EXPECT_EQ(blue->col, 2);
    std::map<std::pair<int, int>, int> standing;
    for (const CandySprite* p : board()->pieces) {
        const int size = p->isLarge ? 2 : 1;
        for (int r = p->row; r < p->row + size; ++r) {
            for (int c = p->col; c < p->col + size; ++c) {
                EXPECT_EQ(++standing[std::pair(r, c)], 1)
                    << "two pieces on (" << r << ", " << c << ")";
            }
        }
    }
    EXPECT_EQ(board()->validateAtRest(), "");
}

// Through the turn loop: after a committed swap the match resolves first, then the step
// runs once; the loop waits for it and comes to rest with every belt piece one cell on.
TEST_F(BeltStep, TheTurnLoopRunsTheStepOnceAfterAMove) {
    ASSERT_TRUE(build(R"(
        r        r        y        r
        b        p        g        y
        g        y        p        b
        12000:4  12000:5  12000:6  12000:92
    )")) << lastError();
    board()->host = &host;
    ASSERT_TRUE(runUntilRest());
    const std::int32_t moves = level()->movesLeft;
    ASSERT_TRUE(drag(0, 2, Direction::Right));  // r r r y: three reds go
    ASSERT_TRUE(runUntilRest());
    EXPECT_EQ(level()->movesLeft, moves - 1);
    EXPECT_EQ(boardTokens(), tokens(R"(
        -   -  -  y
        b   p  g  y
        g   y  p  b
        92  g  p  o
    )")) << print();
    EXPECT_TRUE(board()->conveyorStepDone);
}

// What the belt brings together matches like any other change: the loop resolves it after
// the step, and the step does not run a second time for the same move (it would carry the
// blue and the yellow on). The holes keep the rest of the board from sliding in.
TEST_F(BeltStep, APieceTheBeltBringsInMatches) {
    buildStill(R"(
        #        r        #
        #        r        #
        12000:1  12000:2  12000:3
    )");
    board()->host = &host;
    board()->resetCicleFlags();
    board()->playerMoved = true;
    board()->startPlay();
    ASSERT_TRUE(runUntilRest());
    EXPECT_EQ(boardTokens(), tokens(R"(
        #  -  #
        #  -  #
        b  -  y
    )")) << print();
}

}  // namespace
