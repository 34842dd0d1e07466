/*
 * Turns a few musical parameters into Tone and Noise descriptions, and mixes rendered voices into
 * the buffer of one effect. The presets render nothing: they return plain values whose fields a
 * caller may still change before passing them on. Fx renders at the moment of adding, applies the
 * room to what has been mixed so far and gives its buffer away in done(), so the order is voices,
 * room, done.
 */
#include "tools/sounds/Instruments.h"

#include <algorithm>
#include <cmath>

#include "tools/sounds/Filter.h"

namespace sounds {

Tone bell(double start, double midi, double length, double gain) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = noteHz(midi);
    t.attack = 0.002;
    t.decay = length * 0.35;
    // Scaling with the length stops the release from taking over short notes: 0.1 s gives 0.03 s,
    // and from about 0.17 s on the cap of 0.05 s holds.
    t.release = std::min(0.05, length * 0.3);
    t.gain = gain;
    t.partials = {1.0f, 0.0f, 0.15f};
    t.fmRatio = 3.5;
    t.fmIndex = 1.6;
    t.fmDecay = 0.08;
    return t;
}

Tone pluck(double start, double midi, double length, double gain) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = noteHz(midi);
    t.attack = 0.003;
    t.decay = length * 0.3;
    t.release = std::min(0.04, length * 0.3);
    t.gain = gain;
    t.partials = {1.0f, 0.5f, 0.3f, 0.2f, 0.12f, 0.08f};
    t.brightnessDecay = 6.0;
    return t;
}

Tone marimba(double start, double midi, double length, double gain) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = noteHz(midi);
    t.attack = 0.002;
    t.decay = length * 0.28;
    t.release = std::min(0.04, length * 0.3);
    t.gain = gain;
    // Only the first, fourth and tenth partials have weight; the zeros hold the places between
    // them.
    t.partials = {1.0f, 0.0f, 0.0f, 0.35f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.12f};
    t.brightnessDecay = 4.0;
    return t;
}

Tone pad(double start, double midi, double length, double gain) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = noteHz(midi);
    // Attack and release together take at most 0.7 of the length, however short the pad is. A 3 s
    // pad reaches both caps, 0.6 s and 0.8 s.
    t.attack = std::min(0.6, length * 0.3);
    t.release = std::min(0.8, length * 0.4);
    t.gain = gain;
    t.partials = {1.0f, 0.35f, 0.2f, 0.1f, 0.06f};
    t.vibratoHz = 4.5;
    t.vibratoSemitones = 0.06;
    return t;
}

Tone chime(double start, double midi, double length, double gain) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = noteHz(midi);
    t.attack = 0.002;
    t.decay = length * 0.3;
    t.release = std::min(0.04, length * 0.3);
    t.gain = gain;
    t.partials = {1.0f, 0.0f, 0.0f, 0.0f, 0.25f};
    t.fmRatio = 7.0;
    t.fmIndex = 0.6;
    t.fmDecay = 0.05;
    return t;
}

Tone thump(double start, double fromHz, double toHz, double length, double gain) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = fromHz;
    t.glideTo = toHz;
    t.glideTime = length * 0.5;
    t.attack = 0.002;
    t.decay = length * 0.3;
    t.release = std::min(0.05, length * 0.3);
    t.gain = gain;
    // Some overtones, so the body still reads on phone speakers that cannot play the bass.
    t.partials = {1.0f, 0.35f, 0.2f, 0.1f};
    t.brightnessDecay = 8.0;
    return t;
}

Tone zap(double start, double fromHz, double toHz, double length, double gain) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = fromHz;
    t.glideTo = toHz;
    t.attack = 0.003;
    t.decay = length * 0.5;
    t.release = std::min(0.05, length * 0.3);
    t.gain = gain;
    t.partials = {1.0f, 0.3f, 0.15f};
    t.fmRatio = 0.5;
    t.fmIndex = 2.0;
    t.fmDecay = length * 0.4;
    return t;
}

Noise whoosh(double start, double length, double fromHz, double toHz, double gain,
             std::uint64_t seed) {
    Noise n;
    n.start = start;
    n.length = length;
    // Attack and release fill 0.95 of the length, so the noise swells and fades with hardly a
    // level part: 0.135 s and 0.15 s for a 0.3 s whoosh.
    n.attack = length * 0.45;
    n.release = length * 0.5;
    n.gain = gain;
    n.mode = FilterMode::Band;
    n.cutoff = fromHz;
    n.cutoffEnd = toHz;
    n.q = 1.8;
    n.seed = seed;
    return n;
}

Noise burst(double start, double length, double cutoffHz, double gain, std::uint64_t seed) {
    Noise n;
    n.start = start;
    n.length = length;
    n.attack = 0.002;
    n.decay = length * 0.25;
    n.release = std::min(0.05, length * 0.3);
    n.gain = gain;
    n.mode = FilterMode::Low;
    n.cutoff = cutoffHz;
    // The cutoff sinks to 30 percent, for example from 6000 to 1800 Hz, so the burst grows duller
    // as it fades.
    n.cutoffEnd = cutoffHz * 0.3;
    n.seed = seed;
    return n;
}

Noise crackle(double start, double length, double density, double cutoffHz, double gain,
              std::uint64_t seed) {
    Noise n;
    n.start = start;
    n.length = length;
    n.attack = 0.002;
    n.decay = length * 0.4;
    n.release = std::min(0.04, length * 0.3);
    n.gain = gain;
    n.mode = FilterMode::Band;
    n.cutoff = cutoffHz;
    n.q = 1.2;
    n.density = density;
    n.seed = seed;
    return n;
}

Fx& Fx::add(const Tone& tone) {
    // The voice is rendered from its own sample zero, so its start time is applied only here, as
    // an offset into the buffer.
    mixInto(samples_, renderTone(tone), toSamples(tone.start), 1.0f, false);
    return *this;
}

Fx& Fx::add(const Noise& noise) {
    mixInto(samples_, renderNoise(noise), toSamples(noise.start), 1.0f, false);
    return *this;
}

Fx& Fx::addVoiced(const Tone& source, double f1, double f2, double f1End, double f2End) {
    const Samples raw = renderTone(source);
    Samples shaped(raw.size());
    Svf first;
    Svf second;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Updating in steps of 16 samples spares the costly tangent and powers on the others.
        // Index 0 is a step too, so both filters are set up before their first sample.
        if (i % 16 == 0) {
            const double x = static_cast<double>(i) / static_cast<double>(raw.size());
            // The glide is geometric, hence even in pitch: from 500 to 900 Hz the halfway point is
            // 500 * 1.8^0.5, about 671 Hz. Start and end frequencies must be above zero.
            first.setup(f1 * std::pow(f1End / f1, x), 6.0);
            second.setup(f2 * std::pow(f2End / f2, x), 8.0);
        }
        shaped[i] = first.process(raw[i]).band + 0.6f * second.process(raw[i]).band;
    }
    mixInto(samples_, shaped, toSamples(source.start), 1.0f, false);
    return *this;
}

Fx& Fx::room(double seconds, double mix) {
    addRoom(samples_, seconds, mix);
    return *this;
}

Audio Fx::done() {
    return finishEffect(std::move(samples_));
}

}  // namespace sounds
