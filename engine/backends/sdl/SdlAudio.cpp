/*
 * Plays music and effects through SDL_mixer. A sound is resolved and loaded on its first use or
 * preload, then kept in a map until destruction, with a null entry for a name that failed. The
 * flag open_ is set only after the device has opened, and it guards the mixer calls; volumes and
 * the music hold are stored even without a device. A playing effect is found again by its id
 * through channelIds_, which is indexed by mixer channel.
 */
#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/FileSystem.h"

namespace engine::sdl {

namespace {

// Enough for a cascade's overlapping effects; when all are busy a new effect is dropped.
constexpr int kChannels = 32;

// Converts 0..1 to SDL_mixer's scale, whose top is 128, with rounding: 0.5 gives 64, and 1.7 is
// clamped to 128.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "vellomar: no sound (%s)\n", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "vellomar: no sound (%s)\n", Mix_GetError());
        // Undoes the start-up here, since the destructor does nothing while open_ is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channelIds_.assign(kChannels, 0);
}

SdlAudio::~SdlAudio() {
    if (!open_) {
        return;
    }
    // Playback stops before the chunks and tracks are freed, and they are freed before the device
    // closes, so the mixer never plays from freed memory.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : chunks_) {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
    for (auto& [name, track] : tracks_) {
        if (track != nullptr) {
            Mix_FreeMusic(track);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::resolve(const std::string& name) {
    return soundFilePath(name);
}

void SdlAudio::reportOnce(const std::string& name, const char* what) {
    // The insertion succeeds only for a new name, so a second failure under the same name prints
    // nothing. Effects and music share this set.
    if (reported_.insert(name).second) {
        std::fprintf(stderr, "vellomar: sound \"%s\" %s\n", name.c_str(), what);
    }
}

Mix_Chunk* SdlAudio::chunk(const std::string& name) {
    if (!open_) {
        return nullptr;
    }
    if (auto found = chunks_.find(name); found != chunks_.end()) {
        // This may be null: an earlier failure is remembered, so the file is not tried again.
        return found->second;
    }
    const std::string path = resolve(name);
    Mix_Chunk* loaded = nullptr;
    // The file is opened and closed here: SDL_mixer loses its own handle when decoding
    // fails.
    if (SDL_RWops* file = path.empty() ? nullptr : SDL_RWFromFile(path.c_str(), "rb")) {
        loaded = Mix_LoadWAV_RW(file, 0);
        SDL_RWclose(file);
    }
    if (loaded == nullptr) {
        reportOnce(name, path.empty() ? "not found" : Mix_GetError());
    }
    chunks_[name] = loaded;
    return loaded;
}

_Mix_Music* SdlAudio::music(const std::string& name) {
    if (!open_) {
        return nullptr;
    }
    if (auto found = tracks_.find(name); found != tracks_.end()) {
        return found->second;
    }
    const std::string path = resolve(name);
    Mix_Music* loaded = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (loaded == nullptr) {
        reportOnce(name, path.empty() ? "not found" : Mix_GetError());
    }
    tracks_[name] = loaded;
    return loaded;
}

void SdlAudio::preloadBackgroundMusic(const std::string& file) {
    music(file);
}

void SdlAudio::preloadEffect(const std::string& file) {
    chunk(file);
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // Starting a track ends a hold set by pauseBackgroundMusic, so a later resumeAll may resume
    // the music again.
    musicHeld_ = false;
    if (Mix_Music* track = music(file)) {
        Mix_VolumeMusic(mixerVolume(musicVolume_));
        // For music the number counts plays, so 1 is once and -1 repeats without end. For effects
        // it counts extra repeats, so there 0 is once.
        Mix_PlayMusic(track, loop ? -1 : 1);
    } else if (open_) {
        // The old track must not go on as if it were the new one.
        Mix_HaltMusic();
    }
}

void SdlAudio::stopBackgroundMusic() {
    if (open_) {
        Mix_HaltMusic();
    }
}

void SdlAudio::pauseBackgroundMusic() {
    musicHeld_ = true;
    if (open_) {
        Mix_PauseMusic();
    }
}

void SdlAudio::resumeBackgroundMusic() {
    musicHeld_ = false;
    if (open_) {
        Mix_ResumeMusic();
    }
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        Mix_VolumeMusic(mixerVolume(musicVolume_));
    }
}

void SdlAudio::playEffect(int id, const std::string& file, bool loop) {
    Mix_Chunk* sound = chunk(file);
    // This also covers a closed device, for which chunk returns null, so no mixer call is reached.
    if (sound == nullptr) {
        return;
    }
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        return;  // every channel busy: the effect is dropped
    }
    // Replaces the id of whatever the channel played before. Entries are not cleared when a sound
    // ends.
    channelIds_[channel] = id;
    Mix_Volume(channel, mixerVolume(effectsVolume_));
}

void SdlAudio::stopEffect(int id) {
    if (!open_) {
        return;
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        // Ids outlast their sounds, so the playing check skips channels that have already
        // finished. The loop goes on after a match because several channels may carry the same id.
        if (channelIds_[channel] == id && Mix_Playing(channel) != 0) {
            Mix_HaltChannel(channel);
        }
    }
}

void SdlAudio::stopAllEffects() {
    if (open_) {
        Mix_HaltChannel(-1);
    }
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        Mix_Volume(-1, mixerVolume(effectsVolume_));
    }
}

void SdlAudio::pauseAll() {
    if (open_) {
        // musicHeld_ is left alone here, so resumeAll can tell music the game paused itself from
        // music paused by this call.
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
}

void SdlAudio::resumeAll() {
    if (open_) {
        Mix_Resume(-1);
        if (!musicHeld_) {
            Mix_ResumeMusic();
        }
    }
}

bool SdlAudio::musicPlaying() const {
    // SDL_mixer counts paused music as playing, so the pause has to be checked separately.
    return open_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

int SdlAudio::effectsPlaying() const {
    // With -1 the mixer returns the number of channels in use, and paused ones count too.
    return open_ ? Mix_Playing(-1) : 0;
}

}  // namespace engine::sdl
