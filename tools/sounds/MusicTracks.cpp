/*
 * Composes the background tracks from tables of chords and melody notes. Each track creates a
 * MusicLoop, lets the helpers write pads, bass, arpeggio and melody into it, two of them with
 * percussion as well, and then finishes it. The helpers share nothing but the loop and place their
 * voices by absolute time, so they may run in any order before finish(). Chords are looked up by
 * bar number, so a track needs at least as many chords as its loop has bars.
 */
#include <array>
#include <vector>

#include "tools/sounds/Instruments.h"
#include "tools/sounds/Music.h"
#include "tools/sounds/MusicLoop.h"

namespace sounds {

namespace {

// One bar's harmony: the bass root and a three-note voicing around middle C.
struct Chord {
    // Pitches are MIDI note numbers, in which 12 steps make an octave and 60 is middle C.
    double root;
    // Lowest voice first: addArpeggio() takes entry 0 as the lowest, and addPads() pans by
    // position.
    std::array<double, 3> upper;
};

// A melody note: bar, beat within the bar, pitch and length in beats.
struct Note {
    // Bar and beat both count from 0, so the last bar of an 8-bar loop is 7.
    int bar;
    double beat;
    double midi;
    double beats;
};

void addPads(MusicLoop& loop, const std::vector<Chord>& chords, double gain) {
    for (int b = 0; b < loop.bars(); ++b) {
        const Chord& chord = chords[static_cast<std::size_t>(b)];
        for (std::size_t v = 0; v < chord.upper.size(); ++v) {
            // A little longer than the bar so that neighbouring chords cross-fade.
            loop.add(pad(loop.bar(b), chord.upper[v], loop.bar(1) + 0.5, gain),
                     v == 0 ? -0.5 : (v == 1 ? 0.5 : 0.0));
        }
    }
}

void addMelody(MusicLoop& loop, const std::vector<Note>& notes, double gain, double pan) {
    for (const Note& n : notes) {
        const double start = loop.bar(n.bar) + loop.beat(n.beat);
        // The added 0.6 is in seconds, not beats, so the ring after a note is the same at any
        // tempo. At 96 bpm a one-beat note lasts 0.625 + 0.6 = 1.225 s.
        loop.add(bell(start, n.midi, loop.beat(n.beats) + 0.6, gain), pan);
    }
}

// Eighth notes walking through the chord by `pattern` (3 = the lowest voice an octave up).
template <typename Instrument>
void addArpeggio(MusicLoop& loop, const std::vector<Chord>& chords,
                 const std::array<int, 8>& pattern, double octave, double gain,
                 Instrument instrument) {
    for (int b = 0; b < loop.bars(); ++b) {
        const Chord& chord = chords[static_cast<std::size_t>(b)];
        for (int i = 0; i < 8; ++i) {
            // Pattern entries must lie in 0 to 3: values below 3 index the chord directly, and 3
            // is handled apart because the chord has only three voices.
            const int p = pattern[static_cast<std::size_t>(i)];
            const double midi =
                p == 3 ? chord.upper[0] + 12 : chord.upper[static_cast<std::size_t>(p)];
            const double start = loop.bar(b) + loop.beat(0.5 * i);
            // `octave` is a shift in semitones, so 12 means one octave. With the chord {57, 60,
            // 65} and the pattern 0, 1, 2 this plays 69, 72, 77. A note lasts a whole beat
            // although the next comes half a beat later, so neighbours overlap, on alternate sides
            // in a stereo loop.
            loop.add(instrument(start, midi + octave, loop.beat(1.0), gain), i % 2 ? 0.35 : -0.35);
        }
    }
}

// Plucked bass notes at the given beats of every bar, with the listed offsets from the root.
void addBass(MusicLoop& loop, const std::vector<Chord>& chords,
             const std::vector<std::pair<double, double>>& beatsAndOffsets, double length,
             double gain) {
    for (int b = 0; b < loop.bars(); ++b) {
        const double root = chords[static_cast<std::size_t>(b)].root;
        for (const auto& [beat, offset] : beatsAndOffsets) {
            // Beat and length are in beats, the offset in semitones. With root 41 the pair {2, 7}
            // plays 48, a fifth higher, on the third beat of the bar.
            loop.add(pluck(loop.bar(b) + loop.beat(beat), root + offset, loop.beat(length), gain));
        }
    }
}

// A soft shaker on the off-beats or a ticking clock on the beats.
void addPercussion(MusicLoop& loop, double firstBeat, double gain, double cutoff,
                   std::uint64_t seed) {
    // One hit per beat over the whole loop: a first beat of 0.5 puts them on the off-beats, 0 on
    // the beats.
    for (int i = 0; i < 4 * loop.bars(); ++i) {
        Noise hit;
        hit.start = loop.beat(firstBeat + i);
        hit.length = 0.06;
        hit.attack = 0.004;
        hit.decay = 0.02;
        hit.gain = gain;
        hit.mode = FilterMode::High;
        hit.cutoff = cutoff;
        // A seed of its own gives each hit different noise, while the same call still repeats the
        // same sequence. With 8 bars and seed 1000 the seeds run from 1000 to 1031.
        hit.seed = seed + static_cast<std::uint64_t>(i);
        loop.add(hit, 0.4);
    }
}

}  // namespace

Audio mainMenuMusic() {
    // The harmony starts on F major and ends on a C seventh chord (48 with 58, 60, 64), whose pull
    // back to F carries the ear over the loop point.
    const std::vector<Chord> chords{{41, {57, 60, 65}}, {45, {57, 60, 64}}, {38, {57, 62, 65}},
                                    {46, {58, 62, 65}}, {41, {57, 60, 65}}, {43, {58, 62, 67}},
                                    {46, {58, 62, 65}}, {48, {58, 60, 64}}};
    const std::vector<Note> melody{
        {0, 0, 72, 1.5}, {0, 1.5, 69, 0.5}, {0, 2, 72, 1}, {0, 3, 77, 1},  //
        {1, 0, 76, 2},   {1, 2, 72, 1},     {1, 3, 69, 1},                 //
        {2, 0, 74, 1.5}, {2, 1.5, 72, 0.5}, {2, 2, 69, 1}, {2, 3, 65, 1},  //
        {3, 0, 67, 2},   {3, 2, 70, 1},     {3, 3, 74, 1},                 //
        {4, 0, 72, 1.5}, {4, 1.5, 77, 0.5}, {4, 2, 76, 1}, {4, 3, 72, 1},  //
        {5, 0, 74, 2},   {5, 2, 70, 1},     {5, 3, 67, 1},                 //
        {6, 0, 69, 1},   {6, 1, 70, 1},     {6, 2, 74, 2},                 //
        {7, 0, 72, 3}};
    // 8 bars of 4 beats at 96 bpm make a loop of 20 s.
    MusicLoop loop(96, 8, 2);
    addPads(loop, chords, 0.07);
    addBass(loop, chords, {{0, 0}, {2, 7}}, 1.8, 0.3);
    addArpeggio(loop, chords, {0, 1, 2, 1, 0, 1, 2, 1}, 12, 0.06, bell);
    addMelody(loop, melody, 0.2, 0.15);
    return loop.finish(6000, 1.4, 0.45);
}

Audio playMusic() {
    // The last chord is a G seventh (43 with 59, 62, 65), which leads back to the C major of bar
    // 0. Changing either end of the list changes how the repeat sounds.
    const std::vector<Chord> chords{{48, {60, 64, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}},
                                    {43, {59, 62, 67}}, {48, {60, 64, 67}}, {40, {59, 64, 67}},
                                    {41, {60, 65, 69}}, {43, {59, 62, 65}}};
    const std::vector<Note> melody{{0, 0, 76, 1}, {0, 1, 79, 1}, {0, 2, 81, 2},                 //
                                   {1, 0, 79, 1}, {1, 1, 76, 1}, {1, 2, 72, 2},                 //
                                   {2, 0, 72, 1}, {2, 1, 74, 1}, {2, 2, 76, 1}, {2, 3, 77, 1},  //
                                   {3, 0, 79, 3}, {3, 3, 74, 1},                                //
                                   {4, 0, 76, 1}, {4, 1, 79, 1}, {4, 2, 84, 2},                 //
                                   {5, 0, 83, 1}, {5, 1, 79, 1}, {5, 2, 76, 2},                 //
                                   {6, 0, 77, 1}, {6, 1, 76, 1}, {6, 2, 74, 1}, {6, 3, 72, 1},  //
                                   {7, 0, 74, 3}, {7, 3, 71, 1}};
    MusicLoop loop(104, 8, 2);
    addPads(loop, chords, 0.045);
    // The note on beat 3.5 lasts 1.2 beats, so it reaches 0.7 beats into the next bar, and from
    // the last bar into the start of the loop.
    addBass(loop, chords, {{0, 0}, {2, 0}, {3.5, 7}}, 1.2, 0.28);
    addArpeggio(loop, chords, {0, 1, 2, 3, 2, 1, 2, 1}, 12, 0.13, marimba);
    addPercussion(loop, 0.5, 0.05, 7000, 1000);
    addMelody(loop, melody, 0.16, -0.2);
    return loop.finish(7000, 1.1, 0.35);
}

Audio fewMovesMusic() {
    // The key is A minor. The E chords in bars 7 and 11 contain G sharp (56), which leads back to
    // A minor in bar 8 and at the loop point. The melody's 80 in bar 7 is that same G sharp two
    // octaves up, so the two must change together.
    const std::vector<Chord> chords{{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}},
                                    {43, {55, 59, 62}}, {45, {57, 60, 64}}, {41, {57, 60, 65}},
                                    {43, {55, 59, 62}}, {40, {56, 59, 64}}, {45, {57, 60, 64}},
                                    {41, {57, 60, 65}}, {38, {57, 62, 65}}, {40, {56, 59, 62}}};
    const std::vector<Note> melody{
        {0, 0, 76, 1},  {0, 1, 72, 0.5}, {0, 1.5, 74, 0.5}, {0, 2, 76, 1},  {0, 3, 81, 1},  //
        {1, 0, 77, 2},  {1, 2, 76, 1},   {1, 3, 74, 1},                                     //
        {2, 0, 72, 1},  {2, 1, 76, 1},   {2, 2, 79, 2},                                     //
        {3, 0, 79, 1},  {3, 1, 77, 0.5}, {3, 1.5, 76, 0.5}, {3, 2, 74, 2},                  //
        {4, 0, 76, 1},  {4, 1, 72, 0.5}, {4, 1.5, 74, 0.5}, {4, 2, 76, 1},  {4, 3, 81, 1},  //
        {5, 0, 84, 2},  {5, 2, 81, 1},   {5, 3, 77, 1},                                     //
        {6, 0, 79, 1},  {6, 1, 77, 1},   {6, 2, 74, 1},     {6, 3, 71, 1},                  //
        {7, 0, 80, 2},  {7, 2, 76, 2},                                                      //
        {8, 0, 81, 1},  {8, 1, 76, 1},   {8, 2, 72, 1},     {8, 3, 76, 1},                  //
        {9, 0, 77, 1},  {9, 1, 81, 1},   {9, 2, 84, 2},                                     //
        {10, 0, 81, 1}, {10, 1, 77, 1},  {10, 2, 74, 1},    {10, 3, 77, 1},                 //
        {11, 0, 76, 2}, {11, 2, 74, 1},  {11, 3, 71, 1}};
    // With a single channel the pan values given by the helpers have no effect. 12 bars at 126 bpm
    // last about 22.9 s.
    MusicLoop loop(126, 12, 1);
    addPads(loop, chords, 0.04);
    addBass(loop, chords, {{0, 0}, {1, 12}, {2, 0}, {3, 12}}, 0.9, 0.26);
    addArpeggio(loop, chords, {0, 1, 2, 1, 3, 1, 2, 1}, 12, 0.12, pluck);
    addPercussion(loop, 0.0, 0.04, 9000, 2000);
    addMelody(loop, melody, 0.17, 0.0);
    return loop.finish(6500, 0.9, 0.3);
}

}  // namespace sounds
