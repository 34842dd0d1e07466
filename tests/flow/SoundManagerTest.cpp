/*
 * Checks the static sound manager through the calls it makes on a recording audio backend and the
 * switches it writes to the key-value store. Music is chosen by kind, 0 to 2, and effects by
 * number, 1 to 64. The two switches and the current music kind are static fields, so they are
 * reset before each test. Most tests clear the recording after their preparations, so that the
 * operations compared are those of the step under test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/AudioEngine.h"
#include "engine/core/FileSystem.h"
#include "game/base/SoundManager.h"
#include "tests/flow/FlowFixture.h"

namespace {

using engine::AudioCall;
using Op = engine::AudioCall::Op;

class SoundManagerTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        // The base set-up has to come first because it creates the app whose audio is cleared
        // below.
        FlowTest::SetUp();
        // Static fields outlive a test, so a value left by an earlier test in the same process
        // would change what this one records.
        SoundManager::_bgMusicOn = true;
        SoundManager::_effectsOn = true;
        SoundManager::_currentMusicKind = SoundManager::kMusicNone;
        audio().clear();
    }

    engine::HeadlessAudio& audio() { return app_->audio(); }

    // The operations recorded since the last clear, in order.
    std::vector<Op> ops() const {
        std::vector<Op> out;
        // A const method cannot call the non-const audio() above, so this goes through app_
        // directly.
        for (const AudioCall& call : app_->audio().calls()) {
            out.push_back(call.op);
        }
        return out;
    }

    // What a fresh process would read back from the file.
    static bool storedBool(const char* key, bool fallback) {
        // Reloading replaces the values held in memory with those in the file, so a switch that
        // was set but not saved is noticed. Callers pass the opposite of the value they expect as
        // the fallback, which makes a missing key fail too.
        store().reload();
        return store().getBool(key, fallback);
    }
};

TEST_F(SoundManagerTest, SettingsComeFromTheStoreAndSetBothVolumes) {
    // Starting from false shows that reading the settings really assigns the switch.
    SoundManager::_bgMusicOn = false;
    SoundManager::readSettings();  // nothing stored: both switches on
    EXPECT_TRUE(SoundManager::_bgMusicOn);
    EXPECT_TRUE(SoundManager::_effectsOn);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.7f);
    EXPECT_EQ(ops(), (std::vector<Op>{Op::MusicVolume, Op::EffectsVolume}));

    store().setBool("bgMusicOn", false);
    store().setBool("soundEffectsOn", false);
    SoundManager::readSettings();
    EXPECT_FALSE(SoundManager::_bgMusicOn);
    EXPECT_FALSE(SoundManager::_effectsOn);
}

TEST_F(SoundManagerTest, PreloadNamesEveryMusicAndEffectFileOnce) {
    // Any kind other than 3 would do here; it shows that preloading overwrites the field.
    SoundManager::_currentMusicKind = 1;
    SoundManager::preloadSounds();
    EXPECT_EQ(SoundManager::_currentMusicKind, 3);
    EXPECT_EQ(audio().files(Op::PreloadMusic),
              (std::vector<std::string>{"mainmenu.ogg", "background.ogg",
                                        "mus_derad_valley_magic_time_mono.ogg"}));
    const std::vector<std::string> effects = audio().files(Op::PreloadEffect);
    // This stops the test before the loop below could index past the end of a shorter list.
    ASSERT_EQ(effects.size(), 64u);
    EXPECT_EQ(std::set<std::string>(effects.begin(), effects.end()).size(), 64u);
    for (int e = 1; e <= 64; ++e) {
        // Effect numbers start at 1 and list positions at 0, so effect 64 is at position 63.
        EXPECT_EQ(effects[static_cast<std::size_t>(e - 1)], SoundManager::effectFile(e)) << e;
    }
}

TEST_F(SoundManagerTest, EffectNumbersMapToTheirFiles) {
    const std::vector<std::pair<int, std::string>> table = {
        {1, "al_go.ogg"},         {8, "button1.ogg"},
        {12, "cascade4.ogg"},     {33, "mainmenu_button_click.ogg"},
        {34, "mamulet_01.ogg"},   {41, "mamulet_08.ogg"},
        {44, "match_3.ogg"},      {53, "mismatch.ogg"},
        {64, "stone_cracks.ogg"},
    };
    for (const auto& [effect, file] : table) {
        // The recording is emptied on each pass so that calls()[0] belongs to the current effect.
        audio().clear();
        SoundManager::playEffectSound(effect);
        ASSERT_EQ(audio().calls().size(), 1u) << effect;
        const AudioCall& call = audio().calls()[0];
        EXPECT_EQ(call.op, Op::PlayEffect);
        EXPECT_EQ(call.file, file) << effect;
        EXPECT_FALSE(call.loop);
    }
}

TEST_F(SoundManagerTest, NumbersWithoutAnEffectAreSilent) {
    // 0 and 65 are the nearest numbers on either side of the valid range.
    for (int effect : {0, 65, 1000, -1}) {
        SoundManager::playEffectSound(effect);
        EXPECT_TRUE(SoundManager::effectFile(effect).empty()) << effect;
    }
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(SoundManagerTest, SeveralEffectsSoundTogetherUntilEffectsAreSwitchedOff) {
    SoundManager::playEffectSound(44);
    SoundManager::playEffectSound(45);
    SoundManager::playEffectSound(9);
    EXPECT_EQ(audio().count(Op::PlayEffect), 3u);
    // Starting an effect must not cut off those already sounding.
    EXPECT_EQ(audio().count(Op::StopEffect) + audio().count(Op::StopAllEffects), 0u);

    // Switching effects off does three things: it flips the field, stops what is sounding and
    // saves the settings.
    SoundManager::toggleEffectsOn();
    EXPECT_FALSE(SoundManager::_effectsOn);
    EXPECT_EQ(audio().count(Op::StopAllEffects), 1u);
    SoundManager::playEffectSound(8);
    EXPECT_EQ(audio().count(Op::PlayEffect), 3u);  // silent while off
    EXPECT_FALSE(storedBool("soundEffectsOn", true));
    EXPECT_TRUE(storedBool("bgMusicOn", false));  // both switches are written

    audio().clear();
    SoundManager::toggleEffectsOn();  // back on: nothing to stop
    EXPECT_TRUE(SoundManager::_effectsOn);
    EXPECT_EQ(audio().count(Op::StopAllEffects), 0u);
    EXPECT_TRUE(storedBool("soundEffectsOn", false));
    // The recording was cleared above, so this one file shows that playing works again after the
    // switch.
    SoundManager::playEffectSound(8);
    EXPECT_EQ(audio().files(Op::PlayEffect), std::vector<std::string>{"button1.ogg"});
}

TEST_F(SoundManagerTest, MusicSwitchedOffStartsTheLevelTrackPausedAndResumesIt) {
    SoundManager::toggleBgMusicOn();
    EXPECT_FALSE(SoundManager::_bgMusicOn);
    EXPECT_FALSE(storedBool("bgMusicOn", true));
    EXPECT_TRUE(storedBool("soundEffectsOn", false));
    audio().clear();

    SoundManager::playBgMusic(1);
    EXPECT_EQ(SoundManager::_currentMusicKind, 1);
    // The track is started even with music off and paused at once. If the start were skipped,
    // switching the music on later would have nothing to resume.
    ASSERT_EQ(ops(), (std::vector<Op>{Op::PlayMusic, Op::PauseMusic}));
    EXPECT_EQ(audio().calls()[0].file, "background.ogg");
    EXPECT_TRUE(audio().calls()[0].loop);
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());

    SoundManager::resumeBgMusic();  // leaving the pause dialog with music still off
    EXPECT_EQ(audio().count(Op::ResumeMusic), 0u);

    audio().clear();
    SoundManager::toggleBgMusicOn();  // switched on in the pause dialog
    // One resume and no new start means that the level track goes on from where it was paused.
    EXPECT_EQ(ops(), std::vector<Op>{Op::ResumeMusic});
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(engine::AudioEngine::getInstance()->currentBackgroundMusic(), "background.ogg");
    EXPECT_TRUE(storedBool("bgMusicOn", false));
}

TEST_F(SoundManagerTest, FewMovesMusicIsNotRestartedButTheLevelMusicIs) {
    SoundManager::playBgMusic(1);
    SoundManager::playBgMusic(2);
    SoundManager::playBgMusic(2);
    // The current kind is already 2, so the repeated calls record nothing. The earlier call with
    // kind 1 is what made the first of them start the track.
    SoundManager::playBgMusic(2);
    EXPECT_EQ(audio().files(Op::PlayMusic),
              (std::vector<std::string>{"background.ogg", "mus_derad_valley_magic_time_mono.ogg"}));
    SoundManager::playBgMusic(1);
    SoundManager::playBgMusic(1);  // only the few-moves track is spared a restart
    // Kind 1 has become current in between, so the few-moves track starts afresh.
    SoundManager::playBgMusic(2);
    EXPECT_EQ(audio().files(Op::PlayMusic),
              (std::vector<std::string>{"background.ogg", "mus_derad_valley_magic_time_mono.ogg",
                                        "background.ogg", "background.ogg",
                                        "mus_derad_valley_magic_time_mono.ogg"}));
    EXPECT_EQ(audio().count(Op::PauseMusic), 0u);
}

TEST_F(SoundManagerTest, UnknownMusicKindsChangeNothing) {
    // Giving the manager a valid current kind first lets the last checks show that a rejected kind
    // does not replace it.
    SoundManager::playBgMusic(0);
    audio().clear();
    for (int kind : {3, -1, 7}) {
        SoundManager::playBgMusic(kind);
    }
    EXPECT_TRUE(audio().calls().empty());
    EXPECT_EQ(SoundManager::_currentMusicKind, 0);
    EXPECT_EQ(SoundManager::musicFile(0), "mainmenu.ogg");
}

TEST_F(SoundManagerTest, PauseAlwaysPausesAndResumeFollowsTheSwitch) {
    SoundManager::playBgMusic(0);
    audio().clear();
    SoundManager::pauseBgMusic();
    SoundManager::resumeBgMusic();
    EXPECT_EQ(ops(), (std::vector<Op>{Op::PauseMusic, Op::ResumeMusic}));

    // The field is set directly because the toggle would record a pause of its own and write the
    // store.
    SoundManager::_bgMusicOn = false;
    audio().clear();
    SoundManager::pauseBgMusic();
    SoundManager::resumeBgMusic();
    // Pausing ignores the switch, while resuming checks it, so with music off the pause is the one
    // call recorded.
    EXPECT_EQ(ops(), std::vector<Op>{Op::PauseMusic});
}

TEST_F(SoundManagerTest, TogglingMusicOffPausesTheTrack) {
    SoundManager::playBgMusic(0);
    audio().clear();
    SoundManager::toggleBgMusicOn();
    EXPECT_EQ(ops(), std::vector<Op>{Op::PauseMusic});
    // The next scene's music starts paused too.
    audio().clear();
    // The switch outlasts the track: a different kind is started and then paused straight away.
    SoundManager::playBgMusic(1);
    EXPECT_EQ(ops(), (std::vector<Op>{Op::PlayMusic, Op::PauseMusic}));
}

// Every file the manager names is one the build generates (when it has generated them).
TEST_F(SoundManagerTest, EveryNamedFileIsAGeneratedSound) {
    const engine::FileSystem& files = engine::FileSystem::instance();
    // One music file stands for the whole set. If it exists, the rest must too, so a tree with
    // some sounds absent fails instead of being skipped.
    if (!files.exists("music/" + SoundManager::musicFile(0))) {
        GTEST_SKIP() << "the sounds of this build tree have not been generated";
    }
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_TRUE(files.exists("music/" + SoundManager::musicFile(kind))) << kind;
    }
    for (int e = 1; e <= 64; ++e) {
        EXPECT_TRUE(files.exists("music/" + SoundManager::effectFile(e)))
            << e << " " << SoundManager::effectFile(e);
    }
}

}  // namespace
