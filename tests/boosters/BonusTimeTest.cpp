// The bonus time after a win: moves left become bombs on random candies, the specials of
// the board go off one after another, and the win is reported once all has come to rest.

#include <map>
#include <set>
#include <utility>

#include "game/base/EffectNode.h"
#include "game/board/Level.h"
#include "tests/boosters/BoosterFixture.h"
#include "tests/specials/SpecialsFixture.h"

namespace boostertest {
namespace {

using specialstest::patternGrid;

class BonusTime : public BoosterTest {
protected:
    void buildWithMoves(const std::string& grid, std::int32_t moves,
                        std::vector<Level::Target> targets = {{1, 50}}) {
        boardtest::LevelSettings settings;
        settings.moves = moves;
        settings.targets = std::move(targets);
        buildPlaying(grid, settings, false);
    }

    // Whether an effect of one of the bonus kinds (sparks, circle, shots) is on the board.
    bool bonusEffectShown() const {
        for (engine::Node* child : board()->effectLayer->getChildren()) {
            const auto* effect = dynamic_cast<const EffectNode*>(child);
            if (effect && effect->getKind() >= 47 && effect->getKind() <= 49) {
                return true;
            }
        }
        return false;
    }

    std::int32_t specialsLeft() const {
        std::int32_t n = 0;
        for (int r = 0; r < board()->rows; ++r) {
            for (int c = 0; c < board()->cols; ++c) {
                const std::int32_t k = kind(r, c);
                n += (k >= 11 && k <= 46) || k == 91 ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(BonusTime, MovesBeyondThePlainCandiesAreNotSpent) {
    // Seven moves and four plain candies among blocks: four bombs, three moves kept.
    buildWithMoves(R"(
        r   92  y   92
        92  92  92  92
        b   92  g   92
    )",
                   7);
    const std::pair<int, int> candies[] = {{0, 0}, {0, 2}, {2, 0}, {2, 2}};
    std::map<std::pair<int, int>, std::int32_t> colour;
    for (const auto& at : candies) {
        colour[at] = kind(at.first, at.second);
    }
    const std::int32_t score = targetBar()->getScore();
    board()->startBonusTime();
    EXPECT_EQ(board()->turnState, Board::StateAnimating);
    EXPECT_TRUE(bonusEffectShown());
    // One conversion every 0.2 s from 0.7 s; each adds 100 and 10 points per shot before it.
    const std::int32_t expectedScore[] = {100, 210, 330, 460};
    advance(0.8f);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(targetBar()->getScore() - score, expectedScore[i]);
        EXPECT_EQ(targetBar()->getShownMoves(), 6 - i);
        advance(0.2f);
    }
    for (const auto& at : candies) {
        CandySprite* bomb = piece(at.first, at.second);
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(idValue(bomb->getType()), 40 + colour[at]);
        EXPECT_EQ(bomb->state, CandyState::Reserved);
    }
    EXPECT_EQ(board()->turnState, Board::StateAnimating);
    advance(0.3f);  // 1.8 s: the first timer gives the board back, the chain begins
    EXPECT_EQ(board()->turnState, Board::StatePlay);
    ASSERT_TRUE(runUntilRest());
    EXPECT_EQ(specialsLeft(), 0);
    EXPECT_EQ(targetBar()->getShownMoves(), 3);
    EXPECT_EQ(level()->movesLeft, 3);
}

TEST_F(BonusTime, WithoutMovesItShowsNothingAndStillSetsOffTheSpecials) {
    buildWithMoves(patternGrid(5, 5, {{{0, 0}, "gL"}, {{4, 4}, "gL"}}), 2);
    targetBar()->notifyDecreaseMove();
    targetBar()->notifyDecreaseMove();
    board()->startBonusTime();
    GameState::_isPaused = true;  // hold the loop: the bombs' squares stay empty
    EXPECT_NE(board()->turnState, Board::StateAnimating);
    EXPECT_FALSE(bonusEffectShown());
    EXPECT_EQ(piece(0, 0)->state, CandyState::Reserved);
    EXPECT_EQ(piece(4, 4)->state, CandyState::Reserved);
    advance(0.95f);
    EXPECT_EQ(kind(0, 0), 44);
    advance(0.1f);  // 1.0 s after the start: the first one, in reading order
    EXPECT_EQ(piece(0, 0), nullptr);
    EXPECT_EQ(kind(4, 4), 44);
    advance(0.2f);
    EXPECT_EQ(kind(4, 4), 44);
    advance(0.1f);  // 0.3 s later the next
    EXPECT_EQ(piece(4, 4), nullptr);
    EXPECT_FALSE(bonusEffectShown());
    EXPECT_EQ(targetBar()->getShownMoves(), 0);
}

// Red candies at (0, 0) and (0, 1); dragging the red of (0, 3) left makes three in a row.
const char* const kWinningGrid = R"(
    r  r  b  r  y
    y  b  r  y  b
    b  r  y  b  r
    r  y  b  r  y
)";

TEST_F(BonusTime, TheWinIsReportedOnceTheBonusTimeHasComeToRest) {
    buildWithMoves(kWinningGrid, 5, {{1, 3}});
    ASSERT_TRUE(drag(0, 3, Direction::Left));
    std::int32_t lastMoveFrame = -1;
    std::int32_t winFrame = -1;
    bool bonusSeen = false;
    for (int frame = 0; frame < 60 * 30 && winFrame < 0; ++frame) {
        step();
        bonusSeen = bonusSeen || GameState::_isBonusTime;
        if (level()->movesLeft == 0 && lastMoveFrame < 0) {
            lastMoveFrame = frame;
        }
        if (host.wins > 0) {
            winFrame = frame;
            EXPECT_TRUE(board()->isAtRest());
            EXPECT_EQ(board()->turnState, Board::StatePlay);
        }
    }
    ASSERT_GE(winFrame, 0) << "the win was never reported";
    EXPECT_TRUE(bonusSeen);
    EXPECT_EQ(level()->colorMask, 63);
    // Four moves were left after the winning swap; all became bombs, and all went off.
    ASSERT_GE(lastMoveFrame, 0);
    EXPECT_LT(lastMoveFrame, winFrame);
    EXPECT_EQ(targetBar()->getShownMoves(), 0);
    EXPECT_EQ(specialsLeft(), 0);
    EXPECT_EQ(host.stops, 1);
    step(120);
    EXPECT_EQ(host.wins, 1);
    EXPECT_EQ(host.outOfMoves, 0);
}

TEST_F(BonusTime, AWinOnTheLastMoveSpendsNothingAndReportsNoOutOfMoves) {
    std::string grid = kWinningGrid;
    grid.replace(grid.rfind('y'), 1, "gV");  // a special to set off at (3, 4)
    buildWithMoves(grid, 1, {{1, 3}});
    ASSERT_TRUE(drag(0, 3, Direction::Left));
    bool shotSeen = false;
    for (int frame = 0; frame < 60 * 30 && host.wins == 0; ++frame) {
        step();
        shotSeen = shotSeen || bonusEffectShown();
    }
    EXPECT_EQ(host.wins, 1);
    EXPECT_EQ(host.outOfMoves, 0);
    EXPECT_FALSE(shotSeen);
    EXPECT_EQ(specialsLeft(), 0);
}

}  // namespace
}  // namespace boostertest
