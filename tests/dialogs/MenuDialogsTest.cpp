/*
 * Drives the pause, lost-life and exit dialogs with taps and keys on the headless engine, then
 * reads back the dialogs, the stored settings, the played sounds and the recording host. Most
 * tests go through open(), which replaces the dialog's close callback with a counter and runs one
 * second so the slide is over before the first input. A close is checked in two stages:
 * isClosing() right after the input, the missing parent after finishClosing(). The RefPtr held by
 * the test keeps the dialog readable once it has left the scene.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/content/CheckBox.h"
#include "engine/content/Timeline.h"
#include "engine/core/Director.h"
#include "game/meta/BreakHeartDialog.h"
#include "game/meta/ExitGameDialog.h"
#include "game/meta/GamePauseDialog.h"
#include "game/ui/HeartNode.h"

namespace dialogs_test {
namespace {

using engine::KeyCode;

class GamePauseDialogTest : public DialogTest {
protected:
    engine::RefPtr<GamePauseDialog> openPause() { return open(GamePauseDialog::create()); }
};

// The music switch is tapped while effects are on, so its click is heard. The sound switch changes
// the setting before its click is played: switching off adds no click and the count stays at 1,
// switching on again adds one and makes it 2.
TEST_F(GamePauseDialogTest, SwitchesShowAndToggleTheSoundSettings) {
    SoundManager::_bgMusicOn = false;
    SoundManager::_effectsOn = true;
    engine::RefPtr<GamePauseDialog> dialog = openPause();
    ASSERT_NE(dialog->_musicCheck, nullptr);
    ASSERT_NE(dialog->_soundCheck, nullptr);
    EXPECT_FALSE(dialog->_musicCheck->isSelected());
    EXPECT_TRUE(dialog->_soundCheck->isSelected());

    app().tap(*dialog->_musicCheck);
    EXPECT_TRUE(SoundManager::_bgMusicOn);
    EXPECT_TRUE(dialog->_musicCheck->isSelected());
    EXPECT_EQ(timesPlayed("button1.ogg"), 1);

    // Switched off first, the click of the switch itself is already silent.
    app().tap(*dialog->_soundCheck);
    EXPECT_FALSE(SoundManager::_effectsOn);
    EXPECT_FALSE(dialog->_soundCheck->isSelected());
    EXPECT_EQ(timesPlayed("button1.ogg"), 1);
    app().tap(*dialog->_soundCheck);
    EXPECT_TRUE(SoundManager::_effectsOn);
    EXPECT_EQ(timesPlayed("button1.ogg"), 2);
    // The fallback is false, so a true here can come only from a value the tap has stored.
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getBool(SoundManager::kBgMusicOnKey, false),
              true);
    EXPECT_FALSE(dialog->isClosing());
}

// Each key gets a dialog of its own. The key is released twice per dialog, yet the host counts 2
// resumes after both rounds, one for each dialog, because a closing dialog ignores the second
// press. Leaving this way skips the owner's callback, so the counter stays at 0.
TEST_F(GamePauseDialogTest, BackResumesTheGameWithoutTheCloseCallback) {
    for (KeyCode key : {KeyCode::Back, KeyCode::Backspace}) {
        engine::RefPtr<GamePauseDialog> dialog = openPause();
        app().audio().clear();
        app().keyReleased(key);
        EXPECT_EQ(playedEffects(), std::vector<std::string>{"button1.ogg"});
        EXPECT_TRUE(dialog->isClosing());
        app().keyReleased(key);  // a second press while it leaves resumes nothing more
        finishClosing();
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
    EXPECT_EQ(host().resumes, 2);
    EXPECT_EQ(closeCallbacks(), 0);
    EXPECT_EQ(screen()->keys, 0);  // stopped at the dialog
}

TEST_F(GamePauseDialogTest, OtherKeysAndTheButtonsWaitForTheirOwner) {
    engine::RefPtr<GamePauseDialog> dialog = openPause();
    // Enter does nothing to the dialog, but it is still swallowed there: the screen below counts
    // no key.
    app().keyReleased(KeyCode::Enter);
    EXPECT_FALSE(dialog->isClosing());
    EXPECT_EQ(screen()->keys, 0);
    // These buttons have no action set in this test, so tapping them must neither close the dialog
    // nor resume the game.
    for (ScalingButton* button :
         {dialog->_closeButton, dialog->_quitButton, dialog->_retryButton}) {
        ASSERT_NE(button, nullptr);
        app().tap(*button->getSprite());
    }
    EXPECT_FALSE(dialog->isClosing());
    EXPECT_EQ(host().resumes, 0);
}

class BreakHeartDialogTest : public DialogTest {
protected:
    // What a heart can show: a life still there, the one being lost, or one already gone.
    enum class Look { Whole, Breaking, Broken };

    // Reads the look from the heart's timeline. Playing is checked first, since a heart in the
    // middle of breaking is told by its motion and not by its frame. The animation must not loop,
    // or the heart would break again and again.
    static Look lookOf(const HeartNode& heart) {
        const engine::Timeline* timeline = heart.getTimeline();
        if (timeline->isPlaying()) {
            EXPECT_FALSE(timeline->isLooping());
            return Look::Breaking;
        }
        return timeline->getCurrentFrame() == HeartNode::kBrokenFrame ? Look::Broken : Look::Whole;
    }
};

// With n lives left, the hearts at indices below n are whole, the one at n is breaking and those
// above n are broken. For 3 lives that gives indices 0 to 2 whole, 3 breaking and 4 broken; for 0
// lives the first heart is already the breaking one.
TEST_F(BreakHeartDialogTest, HeartsShowTheLivesLeftTheOneLostAndTheRest) {
    using L = Look;
    struct LivesCase {
        int lives;
        std::array<Look, 5> looks;
    };
    const LivesCase cases[] = {
        {3, {L::Whole, L::Whole, L::Whole, L::Breaking, L::Broken}},
        {0, {L::Breaking, L::Broken, L::Broken, L::Broken, L::Broken}},
        {4, {L::Whole, L::Whole, L::Whole, L::Whole, L::Breaking}},
    };
    for (const LivesCase& c : cases) {
        SCOPED_TRACE(c.lives);
        setLives(c.lives, 0);
        engine::RefPtr<BreakHeartDialog> dialog = open(BreakHeartDialog::create());
        // The hearts' common parent is taken from the first one; the null check lets a missing
        // heart fail the assertion below instead of crashing the test.
        engine::Node* ui = dialog->_hearts[0] ? dialog->_hearts[0]->getParent() : nullptr;
        ASSERT_NE(ui, nullptr);
        for (int i = 0; i < BreakHeartDialog::kHeartCount; ++i) {
            SCOPED_TRACE(i);
            HeartNode* heart = dialog->_hearts[static_cast<std::size_t>(i)];
            ASSERT_NE(heart, nullptr);
            EXPECT_EQ(heart->getParent(), ui);
            // Placeholders are named from 1 while the array counts from 0, hence the i + 1.
            EXPECT_EQ(ui->getChildByName(std::to_string(i + 1)), nullptr);  // placeholder gone
        }
        // Checked right after opening: the breaking heart plays for a second.
        engine::RefPtr<BreakHeartDialog> fresh = BreakHeartDialog::create();
        // The dialog opened above has already run for a second, so the looks are read from this
        // second one, which is never shown and whose timelines have not advanced.
        for (int i = 0; i < BreakHeartDialog::kHeartCount; ++i) {
            EXPECT_EQ(lookOf(*fresh->_hearts[static_cast<std::size_t>(i)]), c.looks[i]) << i;
        }
        dialog->close(false, nullptr);
        finishClosing();
    }
}

TEST_F(BreakHeartDialogTest, HeartsStandWhereTheirPlaceholdersWere) {
    setLives(2, 0);
    engine::RefPtr<BreakHeartDialog> dialog = BreakHeartDialog::create();
    // Starts far to the left of any layout position, so the first heart passes the strict
    // comparison and each later one is measured against its neighbour.
    float lastX = -1e9f;
    for (HeartNode* heart : dialog->_hearts) {
        EXPECT_GT(heart->getPositionX(), lastX);  // left to right, 1 to 5
        lastX = heart->getPositionX();
    }
}

TEST_F(BreakHeartDialogTest, CloseSavesTheLivesAndRunsTheCloseCallback) {
    setLives(2, 0);
    engine::RefPtr<BreakHeartDialog> dialog = BreakHeartDialog::create();
    // Shown by hand because open() would overwrite the close callback that the dialog brings
    // along, and that callback is what this test listens for.
    dialog->show(scene(), Popup::kDialogZOrder, nullptr, false);
    app().advance(1.0f);
    app().audio().clear();
    app().tap(*dialog->_closeButton->getSprite());
    // The lives are stored at the tap itself, before the close animation has run. The fallback of
    // -1 tells a missing entry from a stored count.
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getInt(GameData::kHeartCountKey, -1), 2);
    EXPECT_TRUE(playedEffects().empty());
    finishClosing();
    // Its own close callback clicks.
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"button1.ogg"});
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// Unlike the close button, OK clicks at once, and its close runs no callback: the counter
// installed by open() stays at 0 after the animation.
TEST_F(BreakHeartDialogTest, OkSavesTheLivesAndClosesWithoutTheCallback) {
    setLives(1, 0);
    engine::RefPtr<BreakHeartDialog> dialog = open(BreakHeartDialog::create());
    app().audio().clear();
    app().tap(*dialog->_okButton->getSprite());
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getInt(GameData::kHeartCountKey, -1), 1);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"button1.ogg"});
    finishClosing();
    EXPECT_EQ(closeCallbacks(), 0);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

using ExitGameDialogTest = DialogTest;

TEST_F(ExitGameDialogTest, ContinueClosesAndTheGameGoesOn) {
    engine::RefPtr<ExitGameDialog> dialog = open(ExitGameDialog::create());
    ASSERT_NE(dialog->_continueButton, nullptr);
    app().tap(*dialog->_continueButton->getSprite());
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"button1.ogg"});
    finishClosing();
    EXPECT_EQ(closeCallbacks(), 0);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene());
}

TEST_F(ExitGameDialogTest, QuitEndsTheApplication) {
    engine::RefPtr<ExitGameDialog> dialog = open(ExitGameDialog::create());
    ASSERT_NE(dialog->_quitButton, nullptr);
    app().tap(*dialog->_quitButton->getSprite());
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"button1.ogg"});
    // The quit takes effect with the next frame, after which the director has no running scene.
    app().step();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

// Back runs the owner's callback here, unlike in the pause dialog, and the key does not reach the
// screen below.
TEST_F(ExitGameDialogTest, BackClosesWithTheOwnersCallback) {
    engine::RefPtr<ExitGameDialog> dialog = open(ExitGameDialog::create());
    app().keyReleased(KeyCode::Back);
    finishClosing();
    EXPECT_EQ(closeCallbacks(), 1);
    EXPECT_EQ(screen()->keys, 0);
}

}  // namespace
}  // namespace dialogs_test
