#pragma once

#include <memory>
#include <string>

namespace engine {

// What plays sound. Backends provide one (the desktop one plays files, the headless one
// records the calls); until one is installed a silent one is used.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // `id` is chosen by the AudioEngine; the backend keeps it to stop that effect.
    virtual void playEffect(int id, const std::string& file, bool loop) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

// The file a sound name stands for: the name as a logical path, else under the "music"
// folder of the search paths, where the game's sounds live. Empty when neither exists or the
// name climbs out of the asset folders. Every playing backend finds its files this way.
std::string soundFilePath(const std::string& name);

// The game's one background track and fire-and-forget effects, by logical file name. Keeps
// the state the game may ask about (current track, volumes) and forwards every call to the
// installed AudioBackend.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    // Replaces the backend (null installs the silent one); the state here is kept.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void preloadBackgroundMusic(const std::string& file);
    void preloadEffect(const std::string& file);

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    const std::string& currentBackgroundMusic() const { return music_; }

    // Answers the id of the new effect (ids start at 1 and are never reused).
    int playEffect(const std::string& file, bool loop = false);
    void stopEffect(int id);
    void stopAllEffects();

    // Going to the background and back.
    void pauseAll();
    void resumeAll();

    // 0 to 1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Forgets the state and installs the silent backend (between tests).
    void reset();

private:
    AudioEngine();
    std::unique_ptr<AudioBackend> backend_;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    int nextEffect_ = 1;
};

}  // namespace engine
