/*
 * Keeps the game's record of its music and volumes and passes playback calls on to the installed
 * backend. The record is written before the backend is called, so it does not depend on what the
 * backend manages to play. A silent backend fills in whenever no other is given, so backend_ is
 * never null and the calls need no check.
 */
#include "engine/core/AudioEngine.h"

#include <algorithm>

#include "engine/core/FileSystem.h"

namespace engine {

std::string soundFilePath(const std::string& name) {
    const FileSystem& files = FileSystem::instance();
    std::string path = files.fullPathFor(name);
    // If click.wav is not found as given, music/click.wav is tried next.
    if (path.empty() && FileSystem::isSafeLogicalPath(name)) {
        path = files.fullPathFor("music/" + name);
    }
    return path;
}

namespace {
class SilentAudio final : public AudioBackend {
public:
    void preloadBackgroundMusic(const std::string&) override {}
    void preloadEffect(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void playEffect(int, const std::string&, bool) override {}
    void stopEffect(int) override {}
    void stopAllEffects() override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void setBackgroundMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
};
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    // Made on first use and never deleted, so code running at program exit can still call it.
    static AudioEngine* engine = new AudioEngine();
    return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudio>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The engine owns its backend; the one replaced is destroyed here.
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudio>();
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    backend_->preloadBackgroundMusic(file);
}

void AudioEngine::preloadEffect(const std::string& file) {
    backend_->preloadEffect(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = file;
    musicPlaying_ = true;
    musicPaused_ = false;
    backend_->playBackgroundMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic() {
    musicPlaying_ = false;
    musicPaused_ = false;
    music_.clear();
    backend_->stopBackgroundMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    // Set even when no track plays: isBackgroundMusicPlaying() also needs musicPlaying_, so it
    // stays false.
    musicPaused_ = true;
    backend_->pauseBackgroundMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
    backend_->resumeBackgroundMusic();
}

int AudioEngine::playEffect(const std::string& file, bool loop) {
    // The engine numbers the effect itself, so the caller gets an id whatever the backend does
    // with the file.
    const int id = nextEffect_++;
    backend_->playEffect(id, file, loop);
    return id;
}

void AudioEngine::stopEffect(int id) {
    backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}

void AudioEngine::pauseAll() {
    // musicPaused_ is left alone, so a pause the game asked for stays distinct from this one.
    backend_->pauseAll();
}

void AudioEngine::resumeAll() {
    backend_->resumeAll();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // 1.5 becomes 1 and -0.2 becomes 0; the getter and the backend get the same value.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setBackgroundMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::reset() {
    backend_ = std::make_unique<SilentAudio>();
    music_.clear();
    musicPlaying_ = musicPaused_ = false;
    musicVolume_ = effectsVolume_ = 1;
    nextEffect_ = 1;
}

}  // namespace engine
