/*
 * Opens the level dialog for the test levels and follows what its play button does. The outcome
 * depends on two inputs set before the tap: whether the host reports the map as active, and the
 * lives in GameData. From there a tap leads to a pushed scene, a replaced scene or the lives
 * dialog, which shows in the recording host and in the director's scene stack. Scene changes need
 * a frame to start and about a second of fade to finish, so the tests step the application before
 * looking at the director.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/content/Label.h"
#include "engine/content/Sprite.h"
#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "game/board/Level.h"
#include "game/meta/OpenLevelDialog.h"

namespace dialogs_test {
namespace {

class OpenLevelDialogTest : public DialogTest {
protected:
    // Selecting comes first: it makes the level current in LevelManager and returns the same
    // pointer that the dialog then keeps as _level.
    engine::RefPtr<OpenLevelDialog> openFor(int level) {
        return open(OpenLevelDialog::createWithLevel(selectLevel(level)));
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
};

// The picture and the text expected for a level. Level n takes entry n - 1 of the type list, so
// with [0, 4, 3] level 2 has kind 4 and shows the drop items.
struct KindCase {
    int level;
    const char* image;
    const char* text;
};

TEST_F(OpenLevelDialogTest, ShowsTheLevelNumberAndItsKindFromTheTypeFile) {
    const KindCase cases[] = {
        {1, "image/plist/game_ui/level_34.png", "Match the Fish"},
        {2, "image/plist/game_ui/level_72.png", "Collect the Drop Items"},
        {3, "image/plist/game_ui/level_81.png", "Collect the Key"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.level);
        engine::RefPtr<OpenLevelDialog> dialog = openFor(c.level);
        ASSERT_NE(dialog->_levelLabel, nullptr);
        EXPECT_EQ(dialog->_levelLabel->getString(), "level " + std::to_string(c.level));
        ASSERT_NE(dialog->_levelTypeImage, nullptr);
        EXPECT_EQ(dialog->_levelTypeImage->getSpriteFrameName(), c.image);
        ASSERT_NE(dialog->_descriptionLabel, nullptr);
        EXPECT_EQ(dialog->_descriptionLabel->getString(), c.text);
        EXPECT_EQ(dialog->_level, LevelManager::getInstance()->getCurrentLevel());
        EXPECT_TRUE(dialog->_mask->isVisible());
        ASSERT_NE(dialog->_playButton, nullptr);
        ASSERT_NE(dialog->_closeButton, nullptr);
        dialog->close(false, nullptr);
        finishClosing();
    }
    // One opening sound for each of the three dialogs.
    EXPECT_EQ(timesPlayed("level_open.ogg"), 3);
}

TEST_F(OpenLevelDialogTest, AKindTheTablesDoNotKnowKeepsTheLayoutsPicture) {
    loadCatalogue("[0, 9]");  // level 2 damaged, level 3 has no entry at all
    for (int level : {2, 3}) {
        engine::RefPtr<OpenLevelDialog> dialog = openFor(level);
        EXPECT_EQ(dialog->_levelLabel->getString(), "level " + std::to_string(level));
        EXPECT_EQ(dialog->_levelTypeImage->getSpriteFrameName(),
                  "image/plist/game_ui/level_34.png");
        dialog->close(false, nullptr);
        finishClosing();
    }
    // The lookups answer null for a kind they have no entry for, below the range as well as above
    // it.
    EXPECT_EQ(OpenLevelDialog::backNameFor(-1), nullptr);
    EXPECT_EQ(OpenLevelDialog::backLabelFor(5), nullptr);
}

TEST_F(OpenLevelDialogTest, IsOpenedHoldsFromConstructionToDestruction) {
    EXPECT_FALSE(OpenLevelDialog::_isOpened);
    engine::RefPtr<OpenLevelDialog> dialog = openFor(1);
    EXPECT_TRUE(OpenLevelDialog::_isOpened);
    app().tap(*dialog->_closeButton->getSprite());
    finishClosing();
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(closeCallbacks(), 0);           // the close button passes callOnClose false
    EXPECT_TRUE(OpenLevelDialog::_isOpened);  // still alive: we hold it
    // The closed dialog has left the scene, so dropping this last reference destroys it, and that
    // clears the flag.
    dialog = nullptr;
    EXPECT_FALSE(OpenLevelDialog::_isOpened);
}

TEST_F(OpenLevelDialogTest, PlayFromTheMapPushesTheLevelWithoutALifeCheck) {
    // No life and no unlimited time: over a finished level this would stop the start, but with the
    // map active the lives are not asked for.
    setLives(0, 0);
    host().mapActive = true;
    engine::RefPtr<OpenLevelDialog> dialog = openFor(2);
    app().audio().clear();
    app().tap(*dialog->_playButton->getSprite());

    EXPECT_EQ(playedEffects(), std::vector<std::string>{"button1.ogg"});
    // SetUp set these three flags to true, so false shows that the tap has reset them for the new
    // attempt.
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_FALSE(GameState::_isEnded);
    EXPECT_FALSE(GameState::_isBonusTime);
    ASSERT_EQ(host().playScenes.size(), 1u);
    EXPECT_EQ(host().buyLivesCalls, 0);
    EXPECT_EQ(host().mapActiveCalls, std::vector<bool>{false});
    EXPECT_TRUE(dialog->isClosing());
    EXPECT_GT(SpawnManager::getInstance()->pooledLabelCount(), 0);

    app().step();
    // During the fade the running scene is the transition; the play scene takes its place once the
    // fade is over.
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 2u);  // pushed over the map
    app().advance(1.05f);
    EXPECT_EQ(director()->getRunningScene(), host().playScenes[0].get());
    EXPECT_EQ(closeCallbacks(), 0);
}

TEST_F(OpenLevelDialogTest, PlayOverAFinishedLevelReplacesItWhenALifeIsThere) {
    struct LivesCase {
        int count;
        std::int64_t unlimited;
    };
    // Either one is enough to play: a single life without unlimited time, or no life with 60
    // seconds of unlimited time left.
    for (const LivesCase c : {LivesCase{1, 0}, LivesCase{0, 60}}) {
        SCOPED_TRACE(c.count);
        setLives(c.count, c.unlimited);
        // Emptied so that the size check below counts this round's scene alone.
        host().playScenes.clear();
        engine::RefPtr<OpenLevelDialog> dialog = openFor(1);
        app().tap(*dialog->_playButton->getSprite());
        ASSERT_EQ(host().playScenes.size(), 1u);
        EXPECT_TRUE(dialog->isClosing());
        app().step();
        EXPECT_EQ(director()->getSceneStackSize(), 1u);  // replaced, not pushed
        app().advance(1.05f);
        EXPECT_EQ(director()->getRunningScene(), host().playScenes[0].get());
        EXPECT_EQ(host().buyLivesCalls, 0);
        // Brings the fixture's scene back, since the next round shows its dialog on it.
        app().runScene(scene());
        app().advance(0.1f);
    }
}

// The lives dialog is asked for over this dialog and with its level. The level dialog therefore
// stays open in its scene, and a full second later no scene change has happened.
TEST_F(OpenLevelDialogTest, WithoutALifeOverAFinishedLevelTheLivesDialogOpensInstead) {
    setLives(0, 0);
    engine::RefPtr<OpenLevelDialog> dialog = openFor(3);
    app().tap(*dialog->_playButton->getSprite());
    EXPECT_EQ(host().buyLivesCalls, 1);
    EXPECT_EQ(host().buyLivesOver, dialog.get());
    EXPECT_EQ(host().buyLivesLevel, dialog->_level);
    EXPECT_TRUE(host().playScenes.empty());
    EXPECT_FALSE(dialog->isClosing());
    EXPECT_EQ(host().mapActiveCalls, std::vector<bool>{false});
    app().advance(1.0f);
    EXPECT_EQ(director()->getRunningScene(), scene());
    EXPECT_EQ(dialog->getParent(), scene());
}

TEST_F(OpenLevelDialogTest, ASecondTapWhileClosingStartsNothingMore) {
    host().mapActive = true;
    engine::RefPtr<OpenLevelDialog> dialog = openFor(1);
    app().tap(*dialog->_playButton->getSprite());
    // Calls the handler directly, so it is the handler itself that must refuse a closing dialog,
    // whatever happens to touches meanwhile.
    dialog->onClickPlay(dialog.get());
    EXPECT_EQ(host().playScenes.size(), 1u);
    EXPECT_EQ(timesPlayed("button1.ogg"), 1);
}

TEST_F(OpenLevelDialogTest, WithoutAHostPlayStillClosesAndStartsNoScene) {
    // With no host there is nobody to create the play scene, so the dialog closes and the scene
    // below it keeps running.
    LevelDialogHost::set(nullptr);
    engine::RefPtr<OpenLevelDialog> dialog = openFor(1);
    app().tap(*dialog->_playButton->getSprite());
    EXPECT_TRUE(dialog->isClosing());
    finishClosing();
    EXPECT_EQ(director()->getRunningScene(), scene());
}

}  // namespace
}  // namespace dialogs_test
