#pragma once

#include <string>
#include <vector>

#include "engine/core/AudioEngine.h"

namespace engine {

// One call the engine made to the audio backend.
struct AudioCall {
    enum class Op {
        PreloadMusic,
        PreloadEffect,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PauseAll,
        ResumeAll,
        MusicVolume,
        EffectsVolume,
    };
    Op op;
    std::string file;  // empty when the call names no file
    bool loop = false;
    int id = 0;        // PlayEffect, StopEffect
    float volume = 0;  // the volume calls
};

// Plays nothing and records every call in order, so tests can assert what was played.
class HeadlessAudio final : public AudioBackend {
public:
    const std::vector<AudioCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // The files of the calls of one kind, in order.
    std::vector<std::string> files(AudioCall::Op op) const;
    std::size_t count(AudioCall::Op op) const;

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
    void add(AudioCall::Op op, std::string file = {}, bool loop = false, int id = 0,
             float volume = 0);
    std::vector<AudioCall> calls_;
};

}  // namespace engine
