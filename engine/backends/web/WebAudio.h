#pragma once

#include <set>
#include <string>

#include "engine/core/AudioEngine.h"

namespace engine::web {

// Sound in the browser through Web Audio. Files are found as on the desktop (the name, then
// the "music" folders of the search paths) and decoded by the browser, so the generated OGG
// files play as they are. Effects are decoded once and play from memory, up to 32 at once
// (a new effect is dropped while all are busy); the one music track streams through a media
// element into the same audio context. Music the game paused itself stays paused when the
// page comes back from the background. A missing file is reported once and skipped; the
// browser reports files it cannot decode the same way.
class WebAudio final : public AudioBackend {
public:
    static constexpr int kVoices = 32;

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

private:
    std::string resolve(const std::string& name);

    std::set<std::string> reported_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace engine::web
