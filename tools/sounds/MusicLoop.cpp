/*
 * Renders voices straight into sample buffers one loop long, then filters them and adds a room as
 * if the loop repeated. Adding writes at once, so finish() comes last and gives the channels away.
 */
#include "tools/sounds/MusicLoop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sounds/Filter.h"

namespace sounds {

MusicLoop::MusicLoop(double bpm, int bars, int channels) : bpm_(bpm), bars_(bars) {
    const std::size_t frames = toSamples(bar(bars));
    // Expects one or two channels, because mix() writes either the only one or the first two.
    channels_.assign(static_cast<std::size_t>(channels), Samples(frames, 0.0f));
}

void MusicLoop::add(const Tone& tone, double pan) {
    mix(renderTone(tone), tone.start, pan);
}

void MusicLoop::add(const Noise& noise, double pan) {
    mix(renderNoise(noise), noise.start, pan);
}

void MusicLoop::mix(const Samples& voice, double start, double pan) {
    const std::size_t offset = toSamples(start) % channels_.front().size();
    if (channels_.size() == 1) {
        mixInto(channels_.front(), voice, offset, 1.0f, true);
        return;
    }
    // Equal-power pan: a voice keeps its loudness wherever it sits.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * std::numbers::pi;
    // The centre gives both sides about 0.707, and pan -1 gives 1 and 0.
    mixInto(channels_[0], voice, offset, static_cast<float>(std::cos(angle)), true);
    mixInto(channels_[1], voice, offset, static_cast<float>(std::sin(angle)), true);
}

Audio MusicLoop::finish(double lowpassHz, double roomSeconds, double roomMix) {
    for (Samples& channel : channels_) {
        // Both steps share one doubled run, so the pass that is kept starts with filter and reverb
        // already ringing.
        processLooped(channel, [&](Samples& s) {
            lowpass(s, lowpassHz);
            addRoom(s, roomSeconds, roomMix);
        });
    }
    return finishLoop(std::move(channels_));
}

}  // namespace sounds
