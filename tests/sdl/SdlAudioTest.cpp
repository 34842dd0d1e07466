#include "engine/backends/sdl/SdlAudio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/AudioEngine.h"
#include "engine/core/FileSystem.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioEngine;
using engine::FileSystem;
using engine::sdl::SdlAudio;

// A mono 16-bit WAV of a quiet tone; SDL_mixer plays WAV both as music and as effects.
void writeTone(const fs::path& path, float seconds) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(3000 * std::sin(2 * 3.14159265 * 440 * i / rate))));
    }
}

// SdlAudio on SDL's dummy audio device, with sounds in a private asset folder laid out as
// the game's: effects and music in its "music" folder.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        root_ = fs::temp_directory_path() / ("vellomar-sdl-audio-" + std::to_string(getpid()));
        fs::create_directories(root_ / "music");
        writeTone(root_ / "music" / "beep.wav", 3.0f);
        writeTone(root_ / "loose.wav", 3.0f);
        std::ofstream(root_ / "music" / "broken.ogg") << "not a sound";
        FileSystem::instance().addSearchPath(root_.string(), true);
        auto audio = std::make_unique<SdlAudio>();
        audio_ = audio.get();
        if (!audio_->ok()) {
            GTEST_SKIP() << "no dummy audio device";
        }
        AudioEngine::getInstance()->setBackend(std::move(audio));
    }
    void TearDown() override {
        AudioEngine::getInstance()->reset();
        FileSystem::instance().resetToDefaults();
        fs::remove_all(root_);
    }

    fs::path root_;
    SdlAudio* audio_ = nullptr;
};

TEST_F(SdlAudioTest, SoundsAreFoundByNameDirectlyOrInTheMusicFolder) {
    EXPECT_EQ(SdlAudio::resolve("beep.wav"), (root_ / "music" / "beep.wav").string());
    EXPECT_EQ(SdlAudio::resolve("loose.wav"), (root_ / "loose.wav").string());
    EXPECT_EQ(SdlAudio::resolve("music/beep.wav"), (root_ / "music" / "beep.wav").string());
    EXPECT_EQ(SdlAudio::resolve("missing.ogg"), "");
    EXPECT_EQ(SdlAudio::resolve("../music/beep.wav"), "") << "names cannot leave the assets";
}

TEST_F(SdlAudioTest, EffectsOverlapAndStopByIdOrAllAtOnce) {
    AudioEngine* engine = AudioEngine::getInstance();
    const int first = engine->playEffect("beep.wav");
    const int second = engine->playEffect("beep.wav");
    engine->playEffect("loose.wav");
    EXPECT_EQ(audio_->effectsPlaying(), 3);
    engine->stopEffect(first);
    EXPECT_EQ(audio_->effectsPlaying(), 2);
    engine->stopEffect(first);  // already stopped: nothing else stops
    EXPECT_EQ(audio_->effectsPlaying(), 2);
    engine->stopAllEffects();
    EXPECT_EQ(audio_->effectsPlaying(), 0);
    engine->stopEffect(second);
    // Missing and undecodable files are skipped without a sound and without a failure.
    engine->playEffect("missing.ogg");
    engine->playEffect("broken.ogg");
    engine->playEffect("broken.ogg");
    EXPECT_EQ(audio_->effectsPlaying(), 0);
}

TEST_F(SdlAudioTest, MusicPausedByTheGameStaysPausedThroughTheBackground) {
    AudioEngine* engine = AudioEngine::getInstance();
    engine->playBackgroundMusic("beep.wav", true);
    EXPECT_TRUE(audio_->musicPlaying());

    // The background and back resume what was playing.
    engine->pauseAll();
    EXPECT_FALSE(audio_->musicPlaying());
    engine->resumeAll();
    EXPECT_TRUE(audio_->musicPlaying());

    // Music switched off in the game is paused; coming back from the background keeps it so.
    engine->pauseBackgroundMusic();
    engine->pauseAll();
    engine->resumeAll();
    EXPECT_FALSE(audio_->musicPlaying());
    engine->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->musicPlaying());

    // A track that cannot be played stops the old one instead of leaving it on.
    engine->playBackgroundMusic("missing.ogg", true);
    EXPECT_FALSE(audio_->musicPlaying());
    engine->playBackgroundMusic("beep.wav", true);
    engine->playBackgroundMusic("broken.ogg", true);
    EXPECT_FALSE(audio_->musicPlaying());
    engine->playBackgroundMusic("beep.wav", true);
    engine->stopBackgroundMusic();
    EXPECT_FALSE(audio_->musicPlaying());
}

TEST_F(SdlAudioTest, TheGeneratedGameSoundsDecode) {
    // The sound generator writes the game's files into the build's assets; without them (a
    // build that skipped the generator) there is nothing to check.
    const char* names[] = {"mainmenu.ogg", "background.ogg", "mus_derad_valley_magic_time_mono.ogg",
                           "button1.ogg",  "match_3.ogg",    "stone_cracks.ogg"};
    if (SdlAudio::resolve(names[0]).empty()) {
        GTEST_SKIP() << "the generated sounds are not built";
    }
    AudioEngine* engine = AudioEngine::getInstance();
    for (const char* name : names) {
        ASSERT_FALSE(SdlAudio::resolve(name).empty()) << name;
        engine->stopAllEffects();
        engine->playEffect(name);
        EXPECT_EQ(audio_->effectsPlaying(), 1) << name << " does not play as an effect";
    }
    engine->playBackgroundMusic("background.ogg", true);
    EXPECT_TRUE(audio_->musicPlaying());
}

}  // namespace
