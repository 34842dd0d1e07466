/*
 * Filters sample buffers in place and adds a synthetic reverb to them. The whole-buffer passes run
 * one fresh Svf from silence, while the room sends each sample through parallel combs and then
 * through all-passes in series. A Svf needs setup() before its first process(), since its
 * coefficients start at zero.
 */
#include "tools/sounds/Filter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sounds {

// Only the coefficients change here and the two integrator states stay, so the cutoff can move in
// mid-signal. The upper clamp keeps the tangent away from its pole at half the sample rate.
void Svf::setup(double cutoffHz, double q) {
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(std::numbers::pi * fc / kSampleRate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

Svf::Out Svf::process(float x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
}

void lowpass(Samples& s, double cutoffHz, double q) {
    Svf f;
    f.setup(cutoffHz, q);
    for (float& x : s) {
        x = f.process(x).low;
    }
}

void highpass(Samples& s, double cutoffHz, double q) {
    Svf f;
    f.setup(cutoffHz, q);
    for (float& x : s) {
        x = f.process(x).high;
    }
}

namespace {

// A feedback comb whose feedback path is low-passed, so high frequencies die first as in
// a real room.
class DampedComb {
public:
    DampedComb(double delaySeconds, double rt60) : line_(toSamples(delaySeconds), 0.0f) {
        // Gain per trip that lets low frequencies fall by 60 dB in rt60 seconds: a 0.0297 s delay
        // with rt60 0.9 gives 10^-0.099, about 0.80.
        feedback_ = std::pow(10.0, -3.0 * delaySeconds / rt60);
    }
    float process(float x) {
        const float y = line_[pos_];
        store_ = 0.7f * y + 0.3f * store_;
        line_[pos_] = x + static_cast<float>(feedback_) * store_;
        pos_ = (pos_ + 1) % line_.size();
        return y;
    }

private:
    Samples line_;
    std::size_t pos_ = 0;
    double feedback_;
    float store_ = 0.0f;
};

class AllPass {
public:
    explicit AllPass(double delaySeconds) : line_(toSamples(delaySeconds), 0.0f) {}
    float process(float x) {
        const float delayed = line_[pos_];
        const float y = delayed - 0.6f * x;
        line_[pos_] = x + 0.6f * y;
        pos_ = (pos_ + 1) % line_.size();
        return y;
    }

private:
    Samples line_;
    std::size_t pos_ = 0;
};

}  // namespace

void addRoom(Samples& s, double seconds, double mix) {
    std::array<DampedComb, 4> combs{DampedComb(0.0297, seconds), DampedComb(0.0371, seconds),
                                    DampedComb(0.0411, seconds), DampedComb(0.0437, seconds)};
    std::array<AllPass, 2> allPasses{AllPass(0.0050), AllPass(0.0017)};
    for (float& x : s) {
        float wet = 0.0f;
        for (DampedComb& c : combs) {
            wet += c.process(x);
        }
        for (AllPass& a : allPasses) {
            wet = a.process(wet);
        }
        // The factor 0.25 averages the four combs. The buffer is not lengthened, so a tail running
        // past its end is cut.
        x += static_cast<float>(mix) * 0.25f * wet;
    }
}

}  // namespace sounds
