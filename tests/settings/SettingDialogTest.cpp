// The settings dialog of the map: the switches, and the ways on to the rate dialog and the
// exit confirmation, each of which takes the settings dialog's place.
#include "SettingsFixture.h"
#include "engine/content/CheckBox.h"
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
