// The play screen in windows of the shapes players have (tall phones, the design's 9:16,
// tablets): the target bar and the booster bar keep their shape, stand in the middle of the
// screen, leave the board free, and a tap where a bar's button is drawn presses it.
#include "PlayFixture.h"
#include "game/flow/BoosterBar.h"
#include "game/flow/TargetBar.h"
#include "game/meta/GamePauseDialog.h"

namespace playtest {
namespace {

// Edges in window pixels with y growing upwards, so top is the larger of the two vertical values.
struct Box {
    float left, bottom, right, top;
};

// Where `node`'s content is drawn, in window pixels.
Box pixelBox(const engine::Node& node, engine::Size frame) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace({0, 0});
    const engine::Vec2 b = node.convertToWorldSpace({size.width, size.height});
    // The 720 by 1280 design space is stretched over the window on each axis by itself. A 768 by
    // 1024 window gives 1.067 across and 0.8 up, so a node that does not make up for the
    // difference is drawn squashed.
    const float sx = frame.width / 720;
    const float sy = frame.height / 1280;
    // The smaller and larger of the two corners are taken on each axis, so the box stays in order
    // even if the node is mirrored.
    return {std::min(a.x, b.x) * sx, std::min(a.y, b.y) * sy, std::max(a.x, b.x) * sx,
            std::max(a.y, b.y) * sy};
}

class PlayScreenShapeTest : public PlayTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // The size must be in place before SetUp, which builds the headless app with it; the
    // constructor is the last step that runs before SetUp.
    PlayScreenShapeTest() { frameSize_ = GetParam(); }

    static std::string where() {
        return std::to_string(int(GetParam().width)) + " x " +
               std::to_string(int(GetParam().height));
    }
};

TEST_P(PlayScreenShapeTest, TheBarsKeepTheirShapeInTheMiddleAndLeaveTheBoardFree) {
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    const engine::Size frame = GetParam();
    const engine::Node* targetPanel = play->getTargetBar()->findChildByName("bar_bg");
    const engine::Node* boosterPanel = play->getBoosterBar()->findChildByName("Node_1");
    ASSERT_NE(targetPanel, nullptr);
    ASSERT_NE(boosterPanel, nullptr);
    for (const engine::Node* panel : {targetPanel, boosterPanel}) {
        const Box box = pixelBox(*panel, frame);
        const engine::Size own = panel->getContentSize();
        // The drawn width over height must match the panel's own ratio to within one percent of
        // that ratio, so wide and narrow panels are held to the same relative error.
        EXPECT_NEAR((box.right - box.left) / (box.top - box.bottom), own.width / own.height,
                    0.01f * own.width / own.height)
            << panel->getName() << " in " << where() << ": its shape on the screen";
        EXPECT_NEAR((box.left + box.right) / 2, frame.width / 2, 1.0f)
            << panel->getName() << " in " << where() << ": in the middle";
        EXPECT_GE(box.left, -0.5f) << panel->getName() << " in " << where();
        EXPECT_LE(box.right, frame.width + 0.5f) << panel->getName() << " in " << where();
    }
    // The limit grows with the window: 15 percent is 192 pixels at a height of 1280 and 351 at
    // 2340.
    EXPECT_NEAR(pixelBox(*targetPanel, frame).top, frame.height, 0.15f * frame.height)
        << "the target bar stays at the top in " << where();
    const Box over = pixelBox(*targetPanel, frame);
    const Box under = pixelBox(*boosterPanel, frame);
    const Board& board = *play->getCurrentBoard();
    const float half = board.cellSize.width / 2;
    const float sy = frame.height / 1280;
    for (std::int32_t r = 0; r < board.rows; ++r) {
        for (std::int32_t c = 0; c < board.cols; ++c) {
            const engine::Vec2 centre = board.getCellCenter(r, c);
            // The half cell is added in the board's own coordinates, before the conversion, so
            // that the scale of the board applies to it too.
            const float top = board.content->convertToWorldSpace(centre + engine::Vec2{0, half}).y;
            const float bottom =
                board.content->convertToWorldSpace(centre - engine::Vec2{0, half}).y;
            // Both sides are in window pixels: the upper edge of a cell may touch the lower edge
            // of the target panel but not pass it, and the check below does the same for the
            // booster panel.
            EXPECT_LE(top * sy, over.bottom) << "cell " << r << "," << c << " in " << where();
            EXPECT_GE(bottom * sy, under.top) << "cell " << r << "," << c << " in " << where();
        }
    }
}

// The player taps the pause button where it is drawn and the game pauses.
TEST_P(PlayScreenShapeTest, ATapOnThePauseButtonWhereItIsDrawnPausesTheGame) {
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    const ScalingButton* pause = play->getBoosterBar()->getPauseButton();
    ASSERT_NE(pause, nullptr);
    const engine::Sprite& picture = *pause->getSprite();
    const engine::Size size = picture.getContentSize();
    // The tap takes a design point, as the drags of the fixture do, so the window scale of
    // pixelBox must not be applied here.
    app().tap(picture.convertToWorldSpace({size.width / 2, size.height / 2}));
    app().step();
    EXPECT_TRUE(GameState::_isPaused) << where();
    EXPECT_NE(waitForDialog<GamePauseDialog>(2.0f), nullptr) << where();
}

// The first size is the design itself, with both scales at 1. The next two are taller, the last
// two wider for their height, and 1536 by 2048 repeats the shape of 768 by 1024 at twice the size.
INSTANTIATE_TEST_SUITE_P(Windows, PlayScreenShapeTest,
                         ::testing::Values(engine::Size{720, 1280}, engine::Size{720, 1600},
                                           engine::Size{1080, 2340}, engine::Size{768, 1024},
                                           engine::Size{1536, 2048}));

}  // namespace
}  // namespace playtest
