// The boards of a level with several: the preview when the level opens and the slide to
// the next board when one is done.
#include "PlayFixture.h"
#include "game/flow/BoosterBar.h"
#include "game/meta/LevelTaskDialog.h"

namespace playtest {
namespace {

using BoardsTest = PlayTest;

// The holder of a board carries its place on the screen; the board moves inside it.
engine::Vec2 screenPosition(const Board& board) {
    return board.getParent()->convertToWorldSpace(board.getPosition());
}

void expectNear(engine::Vec2 actual, engine::Vec2 expected, const char* when) {
    EXPECT_NEAR(actual.x, expected.x, 0.5f) << when;
    EXPECT_NEAR(actual.y, expected.y, 0.5f) << when;
}

TEST_F(BoardsTest, TwoBoardsArePreviewedOneBoardHeightApartBeforeTheBanner) {
    GamePlayScene* play = openLevel(kTwoGoldBoards);
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(play->boardCount, 2);
    Board* first = play->getBoard(0);
    Board* second = play->getBoard(1);
    // A gold level's boards stack into one mine: the second lies one board height below.
    const float boardHeight = first->cellSize.width * static_cast<float>(first->rows);
    const engine::Vec2 start = screenPosition(*first);
    expectNear(start, {360, 640 + GameData::getInstance()->bannerHeight}, "at the start");
    expectNear(screenPosition(*second), start + engine::Vec2{0, -boardHeight}, "board 1");
    EXPECT_EQ(dialogOn<LevelTaskDialog>(play), nullptr) << "the preview comes first";

    // Frames are whole: each check stands a little inside its phase.
    app().advance(0.95f);
    expectNear(screenPosition(*first), start, "during the first wait");
    app().advance(1.15f);
    expectNear(screenPosition(*first), start + engine::Vec2{0, boardHeight}, "slid there");
    expectNear(screenPosition(*second), start, "board 1 in view");
    app().advance(1.3f);
    EXPECT_EQ(dialogOn<LevelTaskDialog>(play), nullptr) << "still sliding back";
    app().advance(0.2f);
    expectNear(screenPosition(*first), start, "slid back");
    EXPECT_NE(dialogOn<LevelTaskDialog>(play), nullptr);
    EXPECT_EQ(first->getParent()->getLocalZOrder(), GamePlayScene::kBoardZ);
}

// Whether the player sees the node: it and every node above it are shown.
bool drawn(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

// A gold level's second board lies right below the first, in the strip above the booster
// bar; while it is not in play none of it may show there.
TEST_F(BoardsTest, OnlyTheBoardInPlayIsDrawnExceptWhileTheBoardsSlide) {
    GamePlayScene* play = openLevel(kTwoGoldBoards);
    ASSERT_NE(play, nullptr);
    Board* first = play->getBoard(0);
    Board* second = play->getBoard(1);
    struct Moment {
        float advance;
        const char* when;
        bool firstDrawn, secondDrawn;
    };
    const Moment preview[] = {
        {0.5f, "the wait before the preview", true, false},
        {1.0f, "the preview sliding there", true, true},
        {1.0f, "the preview's pause", true, true},
        {1.1f, "the banner after the preview", true, false},
    };
    const auto passTo = [&](const Moment& m) {
        app().advance(m.advance);
        EXPECT_EQ(drawn(*first), m.firstDrawn) << m.when;
        EXPECT_EQ(drawn(*second), m.secondDrawn) << m.when;
    };
    for (const Moment& m : preview) {
        passTo(m);
    }
    ASSERT_TRUE(app().stepUntil([&] { return play->currentBoard == 1; }, 15.0f));
    const Moment change[] = {
        {0.2f, "the wait before the slide", true, false},
        {0.8f, "the slide to the second board", true, true},
        {1.1f, "the second board in play", false, true},
    };
    for (const Moment& m : change) {
        passTo(m);
    }
}

// Windows of other shapes than the design squeeze the boards' holders; the slide must still
// bring the next board to where the first one was.
class BoardSwitchTest : public PlayTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    BoardSwitchTest() { frameSize_ = GetParam(); }
};

TEST_P(BoardSwitchTest, ABoardWithNoGoldLeftSlidesTheNextOneInAndStartsIt) {
    GamePlayScene* play = openLevel(kTwoGoldBoards);
    ASSERT_NE(play, nullptr);
    Board* first = play->getBoard(0);
    Board* second = play->getBoard(1);
    const engine::Vec2 start = screenPosition(*first);
    // Preview, banner, then board 0 finds no ore at its first rest and hands over.
    ASSERT_TRUE(app().stepUntil([&] { return play->currentBoard == 1; }, 15.0f));
    EXPECT_EQ(second->getTurnState(), Board::StateOff) << "not before the slide";
    // The boosters act on the new board at once, before it has slid in.
    ASSERT_NE(play->getBoosterBar(), nullptr);
    EXPECT_EQ(play->getBoosterBar()->getBoard(), second);
    app().advance(2.1f);
    expectNear(screenPosition(*second), start, "board 1 where board 0 was");
    EXPECT_EQ(first->getTurnState(), Board::StateOff);
    EXPECT_EQ(second->getParent()->getLocalZOrder(), GamePlayScene::kBoardZ);
    EXPECT_EQ(play->getTargetBar()->getBoard(), second);
    EXPECT_TRUE(waitForPlayer(second, 10.0f));
    EXPECT_EQ(first->getTurnState(), Board::StateOff);
}

INSTANTIATE_TEST_SUITE_P(Windows, BoardSwitchTest,
                         ::testing::Values(engine::Size{720, 1280}, engine::Size{720, 1560},
                                           engine::Size{960, 1280}));

// The shipped levels with boards of eight or nine columns, played in windows of several
// shapes: the outer cells (and the cannon of level 21 in them) stay on the screen.
class WideBoardTest : public PlayTest,
                      public ::testing::WithParamInterface<std::tuple<engine::Size, int>> {
protected:
    WideBoardTest() { frameSize_ = std::get<0>(GetParam()); }
};

TEST_P(WideBoardTest, TheOuterCellsLieInsideTheDesignWidth) {
    ASSERT_TRUE(LevelManager::getInstance()->load()) << LevelManager::getInstance()->loadError();
    GamePlayScene* play = openLevel(std::get<1>(GetParam()));
    ASSERT_NE(play, nullptr);
    for (int i = 0; i < play->boardCount; ++i) {
        const Board& board = *play->getBoard(i);
        if (board.cols < 8) {
            continue;
        }
        const float half = board.cellSize.width / 2;
        const engine::Vec2 left = board.getCellCenter(0, 0) - engine::Vec2{half, 0};
        const engine::Vec2 right = board.getCellCenter(0, board.cols - 1) + engine::Vec2{half, 0};
        // Where the window shows the design area's edges, in the scene's units.
        const float x0 = play->convertToWorldSpace({0, 0}).x;
        const float x1 = play->convertToWorldSpace({720, 0}).x;
        EXPECT_GE(board.content->convertToWorldSpace(left).x, x0) << "board " << i;
        EXPECT_LE(board.content->convertToWorldSpace(right).x, x1) << "board " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WideBoardTest,
    ::testing::Combine(::testing::Values(engine::Size{720, 1280}, engine::Size{720, 1560},
                                         engine::Size{960, 1280}, engine::Size{1080, 1920}),
                       ::testing::Values(21, 25, 26)));

TEST_F(BoardsTest, ASwitchPastTheLastBoardChangesNothing) {
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    Board* board = play->getCurrentBoard();
    const engine::Vec2 start = screenPosition(*board);
    play->switchBoard();
    app().advance(2.5f);
    expectNear(screenPosition(*board), start, "the only board stays");
    EXPECT_EQ(board->getTurnState(), Board::StatePlay);
}

}  // namespace
}  // namespace playtest
