/*
 * Turns audio requests into a log: the overrides for playing, stopping and volume pass an
 * operation and its arguments to add, which appends one entry to calls_. Arguments an operation
 * lacks take add's defaults. files and count scan that log by operation and leave it unchanged.
 */
#include "engine/backends/headless/HeadlessAudio.h"

#include <algorithm>

namespace engine {

void HeadlessAudio::add(AudioCall::Op op, std::string file, bool loop, int id, float volume) {
    calls_.push_back(AudioCall{op, std::move(file), loop, id, volume});
}

std::vector<std::string> HeadlessAudio::files(AudioCall::Op op) const {
    std::vector<std::string> out;
    for (const auto& c : calls_) {
        if (c.op == op) {
            // Repeats stay in, and a call that names no file adds an empty string, so the result
            // has as many entries as count gives for the same op.
            out.push_back(c.file);
        }
    }
    return out;
}

std::size_t HeadlessAudio::count(AudioCall::Op op) const {
    return std::count_if(calls_.begin(), calls_.end(), [op](const auto& c) { return c.op == op; });
}

using Op = AudioCall::Op;

void HeadlessAudio::preloadBackgroundMusic(const std::string& f) {
    add(Op::PreloadMusic, f);
}
void HeadlessAudio::preloadEffect(const std::string& f) {
    add(Op::PreloadEffect, f);
}
void HeadlessAudio::playBackgroundMusic(const std::string& f, bool loop) {
    add(Op::PlayMusic, f, loop);
}
void HeadlessAudio::stopBackgroundMusic() {
    add(Op::StopMusic);
}
void HeadlessAudio::pauseBackgroundMusic() {
    add(Op::PauseMusic);
}
void HeadlessAudio::resumeBackgroundMusic() {
    add(Op::ResumeMusic);
}
void HeadlessAudio::playEffect(int id, const std::string& f, bool loop) {
    add(Op::PlayEffect, f, loop, id);
}
void HeadlessAudio::stopEffect(int id) {
    // The empty file and false only fill the places before id in add's parameter list.
    add(Op::StopEffect, {}, false, id);
}
void HeadlessAudio::stopAllEffects() {
    add(Op::StopAllEffects);
}
void HeadlessAudio::pauseAll() {
    add(Op::PauseAll);
}
void HeadlessAudio::resumeAll() {
    add(Op::ResumeAll);
}
void HeadlessAudio::setBackgroundMusicVolume(float v) {
    add(Op::MusicVolume, {}, false, 0, v);
}
void HeadlessAudio::setEffectsVolume(float v) {
    add(Op::EffectsVolume, {}, false, 0, v);
}

}  // namespace engine
