// The shuffle: which pieces it moves, how, and the turn loop around it on boards without
// a possible move.
#include <set>

#include "HintTestSupport.h"
#include "engine/content/Sprite.h"
#include "game/base/Math.h"

namespace hinttest {
namespace {

// No swap of these makes three in a line or a square.
constexpr const char* kNoMoves = R"(
    r g r g
    b y b y
    r g r g
    b y b y
)";

struct FreedomCase {
    const char* token;
    bool free;
};

TEST_F(HintTest, OnlyFreePlainCandiesAreShuffled) {
    const FreedomCase cases[] = {
        {"r", true},   {"o", true},   {"rj", true},  {"rJ", true},  {"r$", false}, {"r%", false},
        {"r&", false}, {"r*", false}, {"rs", false}, {"rw", false}, {"rH", false}, {"bV", false},
        {"gT", false}, {"yL", false}, {"pF", false}, {"@", false},  {"K", false},  {"D", false},
        {"rP", false}, {"rX", false}, {"rC", false}, {"92", false},
    };
    for (const FreedomCase& c : cases) {
        SCOPED_TRACE(c.token);
        buildStill(std::string(c.token) + " g\nb y\n");
        EXPECT_EQ(board()->isShuffleFree(piece(0, 0)), c.free);
        const std::vector<CandySprite*> free = board()->collectShufflePieces();
        EXPECT_EQ(free.size(), c.free ? 4u : 3u);
    }
}

// Everything that is not free keeps its cell; the free candies trade cells among
// themselves, glide there in 0.8 s and are idle again when they arrive.
TEST_F(HintTest, ShuffleTradesTheCellsOfTheFreeCandies) {
    buildStill(R"(
        r   g   rH  g   b
        b$  y   b&  y   o
        r   gj  r*  K   g
        b   y%  b   y   p
    )");
    const std::vector<CandySprite*> free = board()->collectShufflePieces();
    ASSERT_EQ(free.size(), 14u);
    std::set<std::pair<int, int>> freeCells;
    std::multiset<int> freeColours;
    for (const CandySprite* p : free) {
        freeCells.insert({p->row, p->col});
        freeColours.insert(idValue(p->getType()));
    }
    struct Fixed {
        IntVec2 at;
        CandySprite* piece;
    };
    std::vector<Fixed> fixed;
    for (const IntVec2 at : {IntVec2{0, 2}, {1, 0}, {1, 2}, {2, 2}, {2, 3}, {3, 1}}) {
        fixed.push_back({at, piece(at.row, at.col)});
    }
    const std::string before = print();
    app().audio().clear();
    board()->idleTime = 2.5f;
    board()->shuffling();
    EXPECT_EQ(played(kShuffleSound), 1u);
    EXPECT_EQ(board()->idleTime, 0.0f);
    // The model has moved at once; the loop waits on the busy pieces meanwhile.
    EXPECT_NE(print(), before);
    EXPECT_EQ(board()->getWholeCandyState(), static_cast<std::int32_t>(CandyState::Busy));
    for (const Fixed& f : fixed) {
        EXPECT_EQ(piece(f.at.row, f.at.col), f.piece) << f.at.row << ", " << f.at.col;
    }
    std::set<std::pair<int, int>> cellsAfter;
    std::multiset<int> coloursAfter;
    for (const CandySprite* p : free) {
        cellsAfter.insert({p->row, p->col});
        coloursAfter.insert(idValue(p->getType()));
    }
    EXPECT_EQ(cellsAfter, freeCells);
    EXPECT_EQ(coloursAfter, freeColours);
    advance(0.4f);
    EXPECT_EQ(board()->getWholeCandyState(), static_cast<std::int32_t>(CandyState::Busy));
    advance(0.45f);
    for (const CandySprite* p : free) {
        EXPECT_EQ(p->state, CandyState::Idle);
        EXPECT_TRUE(settled(p));
    }
}

TEST_F(HintTest, ShuffleRepeatsForTheSameSeed) {
    std::string first;
    for (int round = 0; round < 2; ++round) {
        buildStill(kNoMoves);
        Math::seed(7);
        board()->shuffling();
        if (round == 0) {
            first = print();
        } else {
            EXPECT_EQ(print(), first);
        }
    }
}

TEST_F(HintTest, ShuffleOfOneFreeCandyPutsItBackInItsCell) {
    buildStill(R"(
        r&  g&  b
        y&  p&  o&
    )");
    CandySprite* only = piece(0, 2);
    only->setPosition(only->getPosition() + engine::Vec2{9, -4});
    const std::string before = print();
    board()->shuffling();
    EXPECT_EQ(print(), before);
    advance(0.85f);
    EXPECT_EQ(piece(0, 2), only);
    EXPECT_TRUE(settled(only));
    EXPECT_EQ(only->state, CandyState::Idle);
}

class NoMoveLoop : public HintTest {
protected:
    // Sprites of the shuffle notice in the first effect layer.
    int notices() const {
        int count = 0;
        for (engine::Node* child : board()->effectLayer->getChildren()) {
            count += dynamic_cast<engine::Sprite*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }
    // Settled for a few frames in a row (a frame after an explosion can look calm before
    // the fall starts), and the referee finds a move and no ready match.
    bool playable() {
        const Colours colours = coloursOf(*this);
        const bool now = atRest() && board()->isAtRest() && firstMove(colours).has_value() &&
                         !hasReadyMatch(colours);
        calmFrames_ = now ? calmFrames_ + 1 : 0;
        return calmFrames_ >= 6;
    }

private:
    int calmFrames_ = 0;
};

// 1 s after the board comes to rest without a move it is shuffled and the notice shows;
// the loop resolves whatever the shuffle lined up and shuffles again while there is still
// no move, until the player has one and nothing is ready to explode.
TEST_F(NoMoveLoop, AMovelessBoardIsShuffledIntoAPlayableOne) {
    constexpr const char* kSourced = R"(
        Sr Sg Sr Sg
        b  y  b  y
        r  g  r  g
        b  y  b  y
    )";
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        boardtest::LevelSettings settings;
        settings.seed = seed;
        settings.colors = 15;  // red, yellow, blue, green
        ASSERT_TRUE(build(kSourced, settings)) << lastError();
        ASSERT_TRUE(runUntilRest());
        ASSERT_FALSE(firstMove(coloursOf(*this)).has_value());
        app().audio().clear();
        const double wait = secondsUntil([&] { return played(kShuffleSound) > 0; }, 3.0f);
        EXPECT_GT(wait, 0.9);
        EXPECT_LT(wait, 1.1);
        EXPECT_EQ(notices(), 1);
        EXPECT_EQ(played(kHintSound), 0u);
        ASSERT_GE(secondsUntil([&] { return playable(); }, 30.0f), 0) << print();
        EXPECT_TRUE(board()->canBeShowHint());
        EXPECT_EQ(board()->validateAtRest(), "");
        // From here on the board hints instead of shuffling.
        app().audio().clear();
        advance(3.5f);
        EXPECT_EQ(played(kShuffleSound), 0u);
        EXPECT_EQ(played(kHintSound), 1u);
    }
}

// Two specials side by side are a move: the board hints at them and never shuffles.
TEST_F(NoMoveLoop, AdjacentSpecialsAreHintedNotShuffled) {
    ASSERT_TRUE(build("rH pF r g\nb y b y\nr g r g\nb y b y\n")) << lastError();
    ASSERT_TRUE(runUntilRest());
    app().audio().clear();
    advance(3.5f);
    EXPECT_EQ(played(kShuffleSound), 0u);
    EXPECT_EQ(played(kHintSound), 1u);
    EXPECT_EQ(board()->hintPiece, piece(0, 0));
    EXPECT_EQ(board()->hintTarget, piece(0, 1));
}

// With no move and nothing a shuffle could move, the board stays as it is and the sound
// and the notice come back every second or so; the loop never stops.
TEST_F(NoMoveLoop, NothingToShuffleRepeatsTheNoticeEverySecond) {
    ASSERT_TRUE(build("r& g& r&\nb& y& b&\nr& g& r&\n")) << lastError();
    ASSERT_TRUE(runUntilRest());
    const std::string before = print();
    app().audio().clear();
    advance(5.5f);
    EXPECT_GE(played(kShuffleSound), 4u);
    EXPECT_LE(played(kShuffleSound), 6u);
    EXPECT_EQ(played(kHintSound), 0u);
    EXPECT_EQ(print(), before);
    EXPECT_TRUE(board()->isAtRest());
    EXPECT_EQ(board()->turnState, Board::StatePlay);
}

}  // namespace
}  // namespace hinttest
