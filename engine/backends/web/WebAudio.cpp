/*
 * Passes the engine's sound calls on to the browser. Calls that name a file first turn the name
 * into a path through resolve, and an empty path means there is nothing to play; the others are
 * forwarded directly. The object itself keeps just the two volumes and the names already reported
 * as missing.
 */
#include "engine/backends/web/WebAudio.h"

#include <algorithm>
#include <cstdio>

#include "engine/backends/web/BrowserCalls.h"

namespace engine::web {

// insert yields true only for a name not yet in the set, so a missing sound asked for repeatedly
// is printed once. Callers must handle the empty path.
std::string WebAudio::resolve(const std::string& name) {
    std::string path = soundFilePath(name);
    if (path.empty() && reported_.insert(name).second) {
        std::fprintf(stderr, "vellomar: sound \"%s\" not found\n", name.c_str());
    }
    return path;
}

void WebAudio::preloadBackgroundMusic(const std::string& file) {
    // Music streams when it starts; finding it now reports a missing file early.
    resolve(file);
}

void WebAudio::preloadEffect(const std::string& file) {
    if (const std::string path = resolve(file); !path.empty()) {
        vellomar_web_audio_preload(path.c_str());
    }
}

void WebAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // A track that cannot be found still stops the one before, as on the desktop.
    const std::string path = resolve(file);
    if (path.empty()) {
        vellomar_web_audio_stop_music();
        return;
    }
    vellomar_web_audio_play_music(path.c_str(), loop ? 1 : 0);
}

void WebAudio::stopBackgroundMusic() {
    vellomar_web_audio_stop_music();
}

void WebAudio::pauseBackgroundMusic() {
    vellomar_web_audio_pause_music();
}

void WebAudio::resumeBackgroundMusic() {
    vellomar_web_audio_resume_music();
}

void WebAudio::playEffect(int id, const std::string& file, bool loop) {
    if (const std::string path = resolve(file); !path.empty()) {
        vellomar_web_audio_play_effect(id, path.c_str(), loop ? 1 : 0, kVoices);
    }
}

void WebAudio::stopEffect(int id) {
    vellomar_web_audio_stop_effect(id);
}

void WebAudio::stopAllEffects() {
    vellomar_web_audio_stop_all_effects();
}

void WebAudio::pauseAll() {
    vellomar_web_audio_pause_all();
}

void WebAudio::resumeAll() {
    vellomar_web_audio_resume_all();
}

// Clamps to 0..1, so 1.5 is stored as 1. The browser call takes both volumes, so the effects
// volume is sent again unchanged.
void WebAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    vellomar_web_audio_volumes(musicVolume_, effectsVolume_);
}

void WebAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    vellomar_web_audio_volumes(musicVolume_, effectsVolume_);
}

}  // namespace engine::web
