// The bonus time as the player meets it: a pause that freezes it, and leaving during it
// (quit, retry) with the win already earned.
#include <cmath>

#include "PlayFixture.h"
#include "game/flow/BoosterBar.h"
#include "game/meta/BreakHeartDialog.h"
#include "game/meta/GamePauseDialog.h"
#include "game/meta/GameWinDialog.h"
#include "game/meta/OpenLevelDialog.h"

namespace playtest {
namespace {

// What a player could see move: where each node of a subtree is, how big, how turned, how
// opaque, whether shown, and how many children it has.
struct NodeLook {
    // Two points of the node's own space, taken to world space: with the origin alone, a node
    // scaling or turning about that origin would seem to stand still.
    engine::Vec2 origin;
    engine::Vec2 unit;
    std::uint8_t opacity;
    bool visible;
    std::size_t children;
};

// Lists a node before its children, in child order, so two snapshots of an unchanged tree match
// index by index.
void collectLooks(const engine::Node* node, std::vector<NodeLook>& out) {
    out.push_back({node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({1, 1}),
                   node->getOpacity(), node->isVisible(), node->getChildren().size()});
    for (const engine::Node* child : node->getChildren()) {
        collectLooks(child, out);
    }
}

// Starts from the parents of the boards and of the booster bar, so that a holder moving, fading or
// hiding is caught as well as what lies inside it.
std::vector<NodeLook> looksOf(GamePlayScene& play) {
    std::vector<NodeLook> looks;
    for (int i = 0; i < play.boardCount; ++i) {
        collectLooks(play.getBoard(i)->getParent(), looks);
    }
    collectLooks(play.getTargetBar(), looks);
    collectLooks(play.getBoosterBar()->getParent(), looks);
    return looks;
}

// Allows less than 0.01 on each axis, so float rounding in the transforms doesn't count as
// movement.
bool near(engine::Vec2 a, engine::Vec2 b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

class BonusTimePauseTest : public PlayTest {
protected:
    // Plays the winning move with four moves to spare and waits until the bonus time is
    // spending them.
    GamePlayScene* intoBonusTime() {
        // The level played is also the top one, so winning it must raise topLevel by one, which
        // the leave test checks.
        GameData::getInstance()->topLevel = kWinWithMovesLeft;
        GamePlayScene* play = startLevel(kWinWithMovesLeft);
        // A fatal assertion can't be used in a function that returns a value, so the callers
        // assert on the null.
        if (!play) {
            return nullptr;
        }
        playTheMove(play);
        // The count starts at 4 once the move is made, so a shown 3 means the bonus time has begun
        // spending.
        EXPECT_TRUE(
            app().stepUntil([&] { return play->getTargetBar()->getShownMoves() < 4; }, 10.0f));
        EXPECT_TRUE(GameState::_isBonusTime);
        return play;
    }
};

TEST_F(BonusTimePauseTest, FourSecondsBehindThePauseDialogMoveNothingOfTheBoardOrTheBars) {
    GamePlayScene* play = intoBonusTime();
    ASSERT_NE(play, nullptr);
    app().keyReleased(engine::KeyCode::Back);
    ASSERT_NE(waitForDialog<GamePauseDialog>(2.0f), nullptr);

    TargetBar* bar = play->getTargetBar();
    // Read only once the dialog is up, so changes before the pause took hold don't count.
    const int moves = bar->getShownMoves();
    const int score = bar->getScore();
    const int movesLeft = play->getLevel()->movesLeft;
    const std::vector<NodeLook> before = looksOf(*play);
    app().advance(4.0f);
    EXPECT_EQ(bar->getShownMoves(), moves);
    EXPECT_EQ(bar->getScore(), score);
    EXPECT_EQ(play->getLevel()->movesLeft, movesLeft);
    const std::vector<NodeLook> after = looksOf(*play);
    // Must be fatal: the loop indexes both lists by the size of the first.
    ASSERT_EQ(after.size(), before.size()) << "nodes came or went behind the dialog";
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_TRUE(near(after[i].origin, before[i].origin) && near(after[i].unit, before[i].unit))
            << "node " << i << " moved";
        EXPECT_EQ(after[i].opacity, before[i].opacity) << "node " << i;
        EXPECT_EQ(after[i].visible, before[i].visible) << "node " << i;
        // Catches a node that changed parents, which leaves the total size the same.
        EXPECT_EQ(after[i].children, before[i].children) << "node " << i;
    }

    // Back again: the bonus time goes on to the win.
    app().keyReleased(engine::KeyCode::Back);
    EXPECT_NE(waitForDialog<GameWinDialog>(20.0f), nullptr);
    EXPECT_EQ(bar->getShownMoves(), 0);
}

struct LeaveCase {
    const char* name;
    bool retry;
};

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BonusTimeLeaveTest : public BonusTimePauseTest,
                           public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(BonusTimeLeaveTest, LeavingDuringTheBonusTimeKeepsTheWinAndTheLife) {
    GamePlayScene* play = intoBonusTime();
    ASSERT_NE(play, nullptr);
    GameData* data = GameData::getInstance();
    // Read before leaving the scene, and only a lower bound for the stars stored later.
    const int stars = play->getTargetBar()->stars;
    ASSERT_GE(stars, 1);
    app().keyReleased(engine::KeyCode::Back);
    auto* pause = waitForDialog<GamePauseDialog>(2.0f);
    ASSERT_NE(pause, nullptr);
    press(GetParam().retry ? pause->_retryButton : pause->_quitButton);
    if (GetParam().retry) {
        EXPECT_NE(waitForDialog<OpenLevelDialog>(2.0f), nullptr);
    } else {
        // Waits the whole second, since a dialog could still open a few frames after the press.
        EXPECT_EQ(waitForDialog<BreakHeartDialog>(1.0f), nullptr) << "a won level breaks no heart";
        EXPECT_TRUE(backOnMap());
    }
    EXPECT_EQ(data->heartCount, LivesState::kMaxLives);
    EXPECT_EQ(data->topLevel, kWinWithMovesLeft + 1);
    EXPECT_GE(data->getLevelStar(kWinWithMovesLeft), stars);
    EXPECT_GT(data->getLevelScore(kWinWithMovesLeft), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, BonusTimeLeaveTest,
                         ::testing::Values(LeaveCase{"Quit", false}, LeaveCase{"Retry", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playtest
