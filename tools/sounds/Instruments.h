#pragma once

#include <cstdint>

#include "tools/sounds/Audio.h"
#include "tools/sounds/Synth.h"

// Presets shared by the effects and the music: a few recognisable timbres keep the whole
// set sounding like one game.
namespace sounds {

Tone bell(double start, double midi, double length, double gain);     // music box, FM
Tone pluck(double start, double midi, double length, double gain);    // soft plucked string
Tone marimba(double start, double midi, double length, double gain);  // wooden bar
Tone pad(double start, double midi, double length, double gain);      // slow warm chord voice
Tone chime(double start, double midi, double length, double gain);    // glassy sparkle
Tone thump(double start, double fromHz, double toHz, double length, double gain);  // drum body
Tone zap(double start, double fromHz, double toHz, double length, double gain);    // laser

Noise whoosh(double start, double length, double fromHz, double toHz, double gain,
             std::uint64_t seed);
Noise burst(double start, double length, double cutoffHz, double gain, std::uint64_t seed);
Noise crackle(double start, double length, double density, double cutoffHz, double gain,
              std::uint64_t seed);

// Builds one effect of a fixed length: voices are mixed in, optionally a room, then the
// effect is finished (fades, normalised peak).
class Fx {
public:
    explicit Fx(double seconds) : samples_(toSamples(seconds), 0.0f) {}
    Fx& add(const Tone& tone);
    Fx& add(const Noise& noise);
    // A voice-like sound: the source tone shaped by two formant band-passes gliding from
    // (f1, f2) to (f1End, f2End), which reads as a vowel changing.
    Fx& addVoiced(const Tone& source, double f1, double f2, double f1End, double f2End);
    Fx& room(double seconds, double mix);
    Audio done();

private:
    Samples samples_;
};

}  // namespace sounds
