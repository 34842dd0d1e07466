#pragma once

#include "tools/sounds/Synth.h"

namespace sounds {

// A state-variable filter (trapezoidal integration), stable under fast cutoff sweeps,
// giving low, band and high pass outputs from one state.
class Svf {
public:
    struct Out {
        float low;
        float band;
        float high;
    };
    void setup(double cutoffHz, double q);
    Out process(float x);

private:
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0, k_ = 1.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

void lowpass(Samples& s, double cutoffHz, double q = 0.7);
void highpass(Samples& s, double cutoffHz, double q = 0.7);

// A small Schroeder room (four damped combs, two all-passes): adds `mix` of a tail with
// reverberation time `seconds`. It gives dry synthetic voices a little space.
void addRoom(Samples& s, double seconds, double mix);

// Runs `process` as if the buffer repeated forever: the buffer is processed twice in a row
// and the second pass kept, so filter state and reverb tails carried over the end come
// back in at the start and the loop point has no seam.
template <typename Process>
void processLooped(Samples& s, Process process) {
    Samples twice(s);
    twice.insert(twice.end(), s.begin(), s.end());
    process(twice);
    s.assign(twice.begin() + static_cast<std::ptrdiff_t>(s.size()), twice.end());
}

}  // namespace sounds
