// The settings dialog of the map: the switches, and the ways on to the rate dialog and the
// exit confirmation, each of which takes the settings dialog's place.
#include "SettingsFixture.h"
#include "engine/content/CheckBox.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/content/Widget.h"
#include "game/meta/ExitGameDialog.h"
#include "game/meta/RateDailog.h"
#include "game/meta/SettingDialog.h"

namespace settings_test {
namespace {

using SettingDialogTest = SettingsTest;

TEST_F(SettingDialogTest, TheSwitchesShowTheCurrentSettings) {
    for (bool music : {false, true}) {
        for (bool sound : {false, true}) {
            SCOPED_TRACE(testing::Message() << "music " << music << " sound " << sound);
            SoundManager::_bgMusicOn = music;
            SoundManager::_effectsOn = sound;
            engine::RefPtr<SettingDialog> dialog = open(SettingDialog::create());
            ASSERT_NE(dialog->_switches.music, nullptr);
            ASSERT_NE(dialog->_switches.sound, nullptr);
            EXPECT_EQ(dialog->_switches.music->isSelected(), music);
            EXPECT_EQ(dialog->_switches.sound->isSelected(), sound);
            dialog->close(false, nullptr);
            finishClosing();
        }
    }
}

TEST_F(SettingDialogTest, TheSwitchesToggleAndAreStored) {
    engine::RefPtr<SettingDialog> dialog = open(SettingDialog::create());
    app().tap(*dialog->_switches.music);
    EXPECT_FALSE(SoundManager::_bgMusicOn);
    EXPECT_FALSE(dialog->_switches.music->isSelected());
    EXPECT_EQ(timesPlayed("button1.ogg"), 1);
    app().tap(*dialog->_switches.sound);
    EXPECT_FALSE(SoundManager::_effectsOn);
    EXPECT_EQ(timesPlayed("button1.ogg"), 1);  // switched off before its click
    auto* store = engine::KeyValueStore::getInstance();
    EXPECT_FALSE(store->getBool(SoundManager::kBgMusicOnKey, true));
    EXPECT_FALSE(store->getBool(SoundManager::kEffectsOnKey, true));
    EXPECT_FALSE(dialog->isClosing());
}

TEST_F(SettingDialogTest, QuitShowsTheExitConfirmationInItsPlace) {
    engine::RefPtr<SettingDialog> dialog = open(SettingDialog::create());
    app().tap(*dialog->_quitButton->getSprite());
    EXPECT_TRUE(dialog->isClosing());
    auto* exit = shownDialog<ExitGameDialog>();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->getLocalZOrder(), Popup::kDialogZOrder);
    app().tap(*dialog->_quitButton->getSprite());  // while leaving: nothing more
    finishClosing();
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(shownDialog<ExitGameDialog>(), exit);
    EXPECT_EQ(closeCallbacks(), 0);
    int exits = 0;
    for (engine::Node* child : scene()->getChildren()) {
        exits += dynamic_cast<ExitGameDialog*>(child) != nullptr;
    }
    EXPECT_EQ(exits, 1);
}

TEST_F(SettingDialogTest, RateOpensTheRateDialogInItsPlace) {
    data()->topLevel = 16;
    engine::RefPtr<SettingDialog> dialog = open(SettingDialog::create());
    app().tap(*dialog->_rateButton->getSprite());
    EXPECT_EQ(timesPlayed("button1.ogg"), 1);
    finishClosing();
    EXPECT_EQ(dialog->getParent(), nullptr);
    auto* rate = shownDialog<RateDailog>();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->getLocalZOrder(), Popup::kDialogZOrder);
    EXPECT_TRUE(rate->_rewardOffered);
    EXPECT_EQ(hostCalls("rateApp"), 0);  // only the rate button of that dialog rates
}

// A double tap on "Rate Us": the rate dialog drops in where the finger is, and the second tap
// comes down as the dialog's own rate button passes under it. The player has read nothing of
// that dialog yet; rating then would open the store page and give up the reward for good.
TEST_F(SettingDialogTest, TheSecondTapOfADoubleTapOnRateUsRatesNothing) {
    // The buttons take the size of their pictures, as on the screen.
    ASSERT_GT(
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("image/plist/game_ui.plist"),
        0u);
    data()->topLevel = 16;
    engine::RefPtr<SettingDialog> dialog = open(SettingDialog::create());
    const engine::Vec2 finger = engine::HeadlessApp::centreOf(*dialog->_rateButton->getSprite());
    app().tap(finger);
    RateDailog* rate = shownDialog<RateDailog>();
    ASSERT_NE(rate, nullptr);
    ASSERT_NE(rate->_rateButton, nullptr);
    bool passing = false;
    for (int frame = 0; frame < 60 && !passing; ++frame) {
        app().step();
        passing = rate->_rateButton->hitTest(finger);
    }
    ASSERT_TRUE(passing) << "the rate button never passes under the finger";
    app().tap(finger);
    app().advance(1.0f);
    EXPECT_EQ(hostCalls("rateApp"), 0);
    EXPECT_FALSE(data()->isRateClickOk());
    EXPECT_EQ(shownDialog<RateDailog>(), rate) << "the dialog the player has not read stays";

    app().tap(*rate->_rateButton);  // once it is in, a tap rates
    EXPECT_EQ(hostCalls("rateApp"), 1);
    engine::SpriteFrameCache::instance().removeSpriteFrames();
}

// The close button and the back key close it through its close callback, which clicks.
TEST_F(SettingDialogTest, CloseAndBackClick) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "close button");
        app().audio().clear();
        SettingDialog* dialog = SettingDialog::create();
        engine::RefPtr<SettingDialog> kept(dialog);
        dialog->show(scene(), Popup::kDialogZOrder, nullptr, false);
        app().advance(1.0f);
        if (back) {
            app().keyReleased(engine::KeyCode::Back);
        } else {
            app().tap(*dialog->_closeButton->getSprite());
        }
        EXPECT_TRUE(dialog->isClosing());
        finishClosing();
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(timesPlayed("button1.ogg"), 1);
    }
}

}  // namespace
}  // namespace settings_test
