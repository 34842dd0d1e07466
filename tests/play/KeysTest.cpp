// The digit keys that end a level at once, for testers on a device.
#include <functional>

#include "PlayFixture.h"
#include "game/meta/GameLoseDialog.h"
#include "game/meta/GameWinDialog.h"
#include "game/meta/OutOfMoveDialog.h"

namespace playtest {
namespace {

struct KeyCase {
    const char* name;
    engine::KeyCode key;
    // Whether the dialog that must follow is on the scene.
    std::function<bool(GamePlayScene*)> dialogShown;
};

class KeysTest : public PlayTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeysTest, ADigitKeyEndsTheLevelTheWayItNames) {
    const KeyCase& c = GetParam();
    GamePlayScene* play = startLevel(kShortOfMoves);
    ASSERT_NE(play, nullptr);
    // No move is played before the key, so even the win case starts with all fifty reds still to
    // collect.
    app().keyReleased(c.key);
    // The dialog may come some frames after the key, so the scene is polled for up to ten seconds.
    EXPECT_TRUE(app().stepUntil([&] { return c.dialogShown(play); }, 10.0f));
}

// Looks only at the direct children of the scene and, unlike dialogOn, also counts a dialog that
// is already closing.
template <class T>
bool shown(GamePlayScene* play) {
    for (engine::Node* child : play->getChildren()) {
        if (dynamic_cast<T*>(child)) {
            return true;
        }
    }
    return false;
}

INSTANTIATE_TEST_SUITE_P(
    Digits, KeysTest,
    ::testing::Values(KeyCase{"Win", engine::KeyCode::Digit0, shown<GameWinDialog>},
                      KeyCase{"NoMovesLeft", engine::KeyCode::Digit1, shown<OutOfMoveDialog>},
                      KeyCase{"End", engine::KeyCode::Digit2, shown<GameLoseDialog>}),
    [](const auto& info) { return std::string(info.param.name); });

using MovesKeyTest = PlayTest;

TEST_F(MovesKeyTest, NoMovesLeftShowsZeroOnTheBarAtOnce) {
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(play->getTargetBar()->getShownMoves(), 1);
    // No frame is stepped here between the key and the two checks, so the level and the bar must
    // both go from 1 to 0 as the key is handled.
    app().keyReleased(engine::KeyCode::Digit1);
    EXPECT_EQ(play->getLevel()->movesLeft, 0);
    EXPECT_EQ(play->getTargetBar()->getShownMoves(), 0);
}

}  // namespace
}  // namespace playtest
