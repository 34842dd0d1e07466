#pragma once

#include <vector>

#include "tools/sounds/Synth.h"

namespace sounds {

// A finished sound: one channel (effects, the mono track) or two (stereo music).
struct Audio {
    std::vector<Samples> channels;

    std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

// Peaks land at -1 dBFS: loud enough, with room for the encoder's small overshoots.
constexpr double kPeakTarget = 0.891;

// An effect's last steps: remove any DC offset, fade the first and last milliseconds so
// that starting or cutting it never clicks, and normalise the peak.
Audio finishEffect(Samples s);

// A music loop's last step: normalise only; fades would break the seamless loop point.
Audio finishLoop(std::vector<Samples> channels);

}  // namespace sounds
