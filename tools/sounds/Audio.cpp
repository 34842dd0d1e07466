/*
 * Finishes rendered samples by scaling them to a common peak, with filtering and edge fades first
 * for effects only.
 */
#include "tools/sounds/Audio.h"

#include <algorithm>
#include <cmath>

#include "tools/sounds/Filter.h"

namespace sounds {

namespace {

// Each ramp is capped at the sound's length, so on very short sounds the two overlap and multiply.
void fadeEdges(Samples& s, double inSeconds, double outSeconds) {
    const std::size_t in = std::min(s.size(), toSamples(inSeconds));
    const std::size_t out = std::min(s.size(), toSamples(outSeconds));
    for (std::size_t i = 0; i < in; ++i) {
        s[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (std::size_t i = 0; i < out; ++i) {
        // Runs backwards from the last sample, which becomes 0; with out = 4 the closing gains are
        // 0.75, 0.5, 0.25, 0.
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

// One gain for all channels keeps their balance; a peak of 0.5 gives 0.891 / 0.5 = 1.782.
void normalise(std::vector<Samples>& channels) {
    float peak = 0.0f;
    for (const Samples& s : channels) {
        for (float x : s) {
            peak = std::max(peak, std::abs(x));
        }
    }
    // Silence would otherwise divide by zero.
    if (peak <= 0.0f) {
        return;
    }
    const float gain = static_cast<float>(kPeakTarget) / peak;
    for (Samples& s : channels) {
        for (float& x : s) {
            x *= gain;
        }
    }
}

}  // namespace

Audio finishEffect(Samples s) {
    highpass(s, 25.0);
    // Fading after the filter keeps the end samples at zero; normalising comes last because fades
    // can lower the peak.
    fadeEdges(s, 0.003, 0.008);
    Audio audio{{std::move(s)}};
    normalise(audio.channels);
    return audio;
}

Audio finishLoop(std::vector<Samples> channels) {
    normalise(channels);
    return Audio{std::move(channels)};
}

}  // namespace sounds
