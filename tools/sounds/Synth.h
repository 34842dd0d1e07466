#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The building blocks every sound is made of: tones (additive partials with optional FM),
// filtered noise, envelopes that never start or stop abruptly, and a mixer. Everything is
// a pure function of its parameters and seed, so a rebuild writes the same files.
namespace sounds {

constexpr int kSampleRate = 44100;

// One channel of audio at kSampleRate.
using Samples = std::vector<float>;

std::size_t toSamples(double seconds);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double noteHz(double midi);

// Deterministic noise: each sound owns one with its own seed, so editing one recipe never
// changes the others.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    double uniform();  // [0, 1)
    double bipolar();  // [-1, 1)

private:
    std::uint64_t state_;
};

// A pitched voice. Its envelope rises over `attack` (a smooth quarter-sine, so no click),
// then decays exponentially with time constant `decay` (0 = holds), and always fades out
// over the last `release` seconds of `length`.
struct Tone {
    double start = 0.0;
    double length = 0.3;
    double freq = 440.0;
    double glideTo = 0.0;    // end frequency of an exponential glide; 0 = none
    double glideTime = 0.0;  // seconds the glide takes; 0 = the whole length
    double attack = 0.004;
    double decay = 0.0;
    double release = 0.02;
    double gain = 0.5;
    std::vector<float> partials{1.0f};  // amplitudes of harmonics 1, 2, 3, ...
    double brightnessDecay = 0.0;       // extra decay rate per harmonic number (plucks)
    double fmRatio = 0.0;               // modulator frequency / carrier frequency
    double fmIndex = 0.0;               // modulation depth in radians
    double fmDecay = 0.0;               // time constant of the depth; 0 = constant
    double vibratoHz = 0.0;
    double vibratoSemitones = 0.0;
    double tremoloHz = 0.0;
    double tremoloDepth = 0.0;  // 0..1
};

enum class FilterMode { Low, Band, High };

// Filtered noise, white or (with `density` > 0) sparse random impulses for crackle and
// grit. The filter cutoff moves exponentially from `cutoff` to `cutoffEnd`.
struct Noise {
    double start = 0.0;
    double length = 0.2;
    double attack = 0.003;
    double decay = 0.0;
    double release = 0.02;
    double gain = 0.3;
    FilterMode mode = FilterMode::Low;
    double cutoff = 4000.0;
    double cutoffEnd = 0.0;  // 0 = same as cutoff
    double q = 0.7;
    double density = 0.0;  // impulses per second; 0 = continuous noise
    std::uint64_t seed = 1;
};

Samples renderTone(const Tone& tone);
Samples renderNoise(const Noise& noise);

// Adds `src` into `dst` from `offset` on; with `wrap` the part beyond the end continues at
// the start (music loops), otherwise it is cut.
void mixInto(Samples& dst, const Samples& src, std::size_t offset, float gain, bool wrap);

}  // namespace sounds
