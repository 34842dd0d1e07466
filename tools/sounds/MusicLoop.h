#pragma once

#include "tools/sounds/Audio.h"
#include "tools/sounds/Synth.h"

namespace sounds {

// A bar-based loop in 4/4 that music is written into. Voices that ring past the end of the
// last bar continue at the start, and filters and reverb run as if the loop repeated, so
// the finished track loops without a seam.
class MusicLoop {
public:
    MusicLoop(double bpm, int bars, int channels);

    // Seconds from the start of the loop to beat `b` (0-based, 4 beats a bar).
    double beat(double b) const { return b * 60.0 / bpm_; }
    double bar(double n) const { return beat(4.0 * n); }
    int bars() const { return bars_; }

    // Pan -1 is left, 1 right; ignored for a mono loop.
    void add(const Tone& tone, double pan = 0.0);
    void add(const Noise& noise, double pan = 0.0);

    Audio finish(double lowpassHz, double roomSeconds, double roomMix);

private:
    void mix(const Samples& voice, double start, double pan);

    double bpm_;
    int bars_;
    std::vector<Samples> channels_;
};

}  // namespace sounds
