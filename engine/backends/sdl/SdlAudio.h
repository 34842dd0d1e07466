#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/AudioEngine.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine::sdl {

// The engine's audio through SDL_mixer: one streamed background track and short effects
// decoded into memory, many at a time. Files are named as the game names them
// ("button1.ogg") and found through the engine's asset search paths, first as they stand and
// then in the "music" folder of each path, where the game's sounds live.
//
// Without an audio device (a server, a test without SDL_AUDIODRIVER=dummy) it stays silent
// and says so once; every call is still safe. A file that is missing or cannot be decoded is
// reported once and then skipped.
class SdlAudio : public AudioBackend {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool ok() const { return open_; }
    // The full path a sound name resolves to, or empty.
    static std::string resolve(const std::string& name);

    void preloadBackgroundMusic(const std::string& file) override;
    void preloadEffect(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void playEffect(int id, const std::string& file, bool loop) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;
    void setBackgroundMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

    // What the mixer really does, for tests.
    bool musicPlaying() const;
    int effectsPlaying() const;

private:
    Mix_Chunk* chunk(const std::string& name);
    _Mix_Music* music(const std::string& name);
    void reportOnce(const std::string& name, const char* what);

    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, _Mix_Music*> tracks_;
    std::set<std::string> reported_;
    std::vector<int> channelIds_;  // the effect id each mixer channel last played
    // Music the game paused itself (music switched off) stays paused when everything
    // resumes after the background.
    bool musicHeld_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace engine::sdl
