/*
 * Renders pitched and noisy voices one sample at a time into float buffers, and adds finished
 * buffers into a longer one. Both renderers size their output with toSamples and shape it with the
 * same envelope; a tone sums harmonics of a running phase, while noise sends random values through
 * a filter. Phases, random state and filter state are local to one call, so nothing carries over
 * between renders. The start field of a recipe is not read here: position comes in through the
 * offset of mixInto.
 */
#include "tools/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sounds/Filter.h"

namespace sounds {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Smooth rise at the start and fall at the end, plus the exponential decay in between.
double envelope(double t, double length, double attack, double decay, double release) {
    // The stages multiply, so where attack and release overlap in a very short sound both apply
    // and the peak stays below 1. Halfway through the attack the gain is sin(45 degrees) squared =
    // 0.5.
    double env = 1.0;
    if (attack > 0.0 && t < attack) {
        const double x = std::sin(0.5 * std::numbers::pi * t / attack);
        env *= x * x;
    }
    if (decay > 0.0 && t > attack) {
        env *= std::exp(-(t - attack) / decay);
    }
    const double tail = length - t;
    if (release > 0.0 && tail < release) {
        const double x = std::sin(0.5 * std::numbers::pi * std::max(0.0, tail) / release);
        env *= x * x;
    }
    return env;
}

double glidedFreq(const Tone& tone, double t) {
    if (tone.glideTo <= 0.0) {
        return tone.freq;
    }
    const double time = tone.glideTime > 0.0 ? tone.glideTime : tone.length;
    const double x = std::min(1.0, t / time);
    // Interpolating the ratio moves the pitch by equal intervals in equal times: 440 to 880 Hz
    // passes 622 Hz halfway. Past the glide time x stays at 1 and the end frequency holds.
    return tone.freq * std::pow(tone.glideTo / tone.freq, x);
}

double vibrato(const Tone& tone, double t) {
    if (tone.vibratoSemitones == 0.0) {
        return 1.0;
    }
    return std::pow(2.0, tone.vibratoSemitones / 12.0 * std::sin(kTwoPi * tone.vibratoHz * t));
}

// Sum of the harmonics at the given phase. Harmonics above 11 kHz are left out: on small
// speakers they only sound shrill, and near the top of the band they would alias.
double partialSum(const Tone& tone, double phase, double mod, double freq, double t) {
    double sum = 0.0;
    for (std::size_t k = 0; k < tone.partials.size(); ++k) {
        const double n = static_cast<double>(k + 1);
        // The current, gliding frequency is tested, so harmonics come and go as the pitch moves.
        // At 1000 Hz harmonic 11 still sounds and 12 ends the loop.
        if (n * freq > 11000.0) {
            break;
        }
        double amp = tone.partials[k];
        if (tone.brightnessDecay > 0.0 && k > 0) {
            amp *= std::exp(-tone.brightnessDecay * (n - 1.0) * t);
        }
        sum += amp * std::sin(n * phase + mod);
    }
    return sum;
}

}  // namespace

std::size_t toSamples(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}

double noteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// The added constant gives seed 0 a nonzero state; a xorshift state of zero would stay zero
// forever.
Rng::Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

double Rng::uniform() {
    // xorshift64*: small, fast and identical on every platform.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t x = state_ * 0x2545F4914F6CDD1Dull;
    return static_cast<double>(x >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::bipolar() {
    return 2.0 * uniform() - 1.0;
}

Samples renderTone(const Tone& tone) {
    const std::size_t n = toSamples(tone.length);
    Samples out(n);
    double phase = 0.0;
    double modPhase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double freq = glidedFreq(tone, t) * vibrato(tone, t);
        double mod = 0.0;
        if (tone.fmIndex > 0.0) {
            const double depth =
                tone.fmDecay > 0.0 ? tone.fmIndex * std::exp(-t / tone.fmDecay) : tone.fmIndex;
            mod = depth * std::sin(modPhase);
            modPhase = std::fmod(modPhase + kTwoPi * freq * tone.fmRatio / kSampleRate, kTwoPi);
        }
        double trem = 1.0;
        if (tone.tremoloDepth > 0.0) {
            // Tremolo only lowers the level: a depth of 0.4 swings the gain between 1 and 0.6.
            trem -= tone.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * tone.tremoloHz * t));
        }
        const double env =
            envelope(t, tone.length, tone.attack, tone.decay, tone.release) * trem * tone.gain;
        out[i] = static_cast<float>(env * partialSum(tone, phase, mod, freq, t));
        // The phase is accumulated because computing it as frequency times t would jump whenever
        // glide or vibrato changes the frequency. Wrapping at a full turn is inaudible since
        // partialSum multiplies the phase by whole numbers.
        phase = std::fmod(phase + kTwoPi * freq / kSampleRate, kTwoPi);
    }
    return out;
}

Samples renderNoise(const Noise& noise) {
    const std::size_t n = toSamples(noise.length);
    Samples out(n);
    Rng rng(noise.seed);
    Svf filter;
    const double end = noise.cutoffEnd > 0.0 ? noise.cutoffEnd : noise.cutoff;
    const double impulseChance = noise.density / kSampleRate;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (i % 16 == 0) {  // cutoff changes slowly: retune every 16 samples
            const double x = noise.length > 0.0 ? t / noise.length : 0.0;
            // Sample 0 passes the test above, so the filter is tuned before its first use. A sweep
            // from 4000 to 1000 Hz is at 2000 Hz halfway.
            filter.setup(noise.cutoff * std::pow(end / noise.cutoff, x), noise.q);
        }
        double x = rng.bipolar();
        if (noise.density > 0.0) {
            // A density of 441 per second gives each sample a chance of 0.01. The amplitude is
            // drawn before the chance, and swapping the two draws would change the output for a
            // given seed.
            x = rng.uniform() < impulseChance ? 4.0 * x : 0.0;
        }
        const Svf::Out f = filter.process(static_cast<float>(x));
        const double y = noise.mode == FilterMode::Low    ? f.low
                         : noise.mode == FilterMode::Band ? f.band
                                                          : f.high;
        const double env =
            envelope(t, noise.length, noise.attack, noise.decay, noise.release) * noise.gain;
        out[i] = static_cast<float>(env * y);
    }
    return out;
}

void mixInto(Samples& dst, const Samples& src, std::size_t offset, float gain, bool wrap) {
    if (dst.empty()) {
        return;
    }
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::size_t j = offset + i;
        if (j >= dst.size()) {
            if (!wrap) {
                return;
            }
            // With 100 samples in dst, an offset of 90 and 20 in src, the last 10 land on 0 to 9.
            // The modulo also covers a src that goes round several times; the empty check above
            // keeps it from dividing by zero.
            j %= dst.size();
        }
        dst[j] += gain * src[i];
    }
}

}  // namespace sounds
