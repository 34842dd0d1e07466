#include <algorithm>
#include <cmath>

#include "tools/sounds/Effects.h"
#include "tools/sounds/Instruments.h"

namespace sounds {

namespace {

// A bright source with many harmonics, for the voice-like sounds.
Tone voiceSource(double start, double hz, double length, double gain) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = hz;
    t.attack = 0.02;
    t.release = length * 0.4;
    t.gain = gain;
    t.partials.clear();
    for (int n = 1; n <= 24; ++n) {
        t.partials.push_back(1.0f / static_cast<float>(n));
    }
    return t;
}

}  // namespace

// "Go!": two quick rising notes and a sparkle, the start signal of a level.
Audio alGo() {
    return Fx(0.7)
        .add(bell(0.0, 79, 0.25, 0.4))
        .add(pluck(0.0, 67, 0.25, 0.25))
        .add(bell(0.11, 84, 0.55, 0.5))
        .add(pluck(0.11, 72, 0.5, 0.3))
        .add(chime(0.14, 96, 0.45, 0.12))
        .add(whoosh(0.0, 0.3, 1500, 6000, 0.15, 11))
        .room(0.6, 0.25)
        .done();
}

// A cheerful "yay": a voice rising and falling while its vowel opens.
Audio alHappyVoice() {
    Tone source = voiceSource(0.0, 300, 0.6, 0.8);
    source.glideTo = 390;
    source.glideTime = 0.12;
    source.vibratoHz = 6.0;
    source.vibratoSemitones = 0.4;
    Tone second = voiceSource(0.0, 600, 0.6, 0.15);
    second.glideTo = 780;
    second.glideTime = 0.12;
    return Fx(0.7)
        .addVoiced(source, 500, 1700, 900, 1300)
        .addVoiced(second, 500, 1700, 900, 1300)
        .room(0.5, 0.2)
        .done();
}

// The click of every button: a short wooden tick.
Audio button1() {
    Noise tick = burst(0.0, 0.012, 6000, 0.35, 81);
    tick.mode = FilterMode::High;
    tick.cutoff = 2500;
    tick.cutoffEnd = 2500;
    return Fx(0.12).add(marimba(0.0, 86, 0.11, 0.6)).add(tick).done();
}

// Scores scrolling past: ticks that speed up and climb a little.
Audio leaderboardMovement() {
    Fx fx(1.1);
    double t = 0.0;
    double gap = 0.12;
    for (int i = 0; t < 1.0; ++i) {
        fx.add(marimba(t, 91 + (i % 4 == 3 ? 2 : 0) + i / 6, 0.07, 0.4));
        t += gap;
        gap = std::max(0.045, gap * 0.9);
    }
    return fx.room(0.4, 0.15).done();
}

// The scroll settles: one bright open chord.
Audio leaderboardMovementComplete() {
    return Fx(0.9)
        .add(bell(0.0, 84, 0.85, 0.45))
        .add(bell(0.0, 91, 0.85, 0.3))
        .add(chime(0.03, 100, 0.6, 0.12))
        .add(pluck(0.0, 72, 0.6, 0.25))
        .room(0.7, 0.3)
        .done();
}

// A dialog closing: a soft swoosh downwards and two falling notes.
Audio levelClose() {
    return Fx(0.5)
        .add(whoosh(0.0, 0.3, 3000, 600, 0.3, 26))
        .add(pluck(0.02, 79, 0.2, 0.35))
        .add(pluck(0.12, 72, 0.35, 0.4))
        .room(0.4, 0.2)
        .done();
}

// A dialog opening: a soft swoosh upwards and two rising notes.
Audio levelOpen() {
    return Fx(0.5)
        .add(whoosh(0.0, 0.3, 600, 3000, 0.3, 30))
        .add(pluck(0.02, 72, 0.2, 0.35))
        .add(pluck(0.12, 79, 0.35, 0.4))
        .room(0.4, 0.2)
        .done();
}

// The level is won: a quick run up to a held major chord.
Audio levelEnd() {
    Fx fx(1.45);
    const double run[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        fx.add(pluck(0.1 * i, run[i], 0.3, 0.4));
    }
    for (double midi : {72.0, 76.0, 79.0, 84.0}) {
        fx.add(bell(0.3, midi + 12, 1.1, 0.22));
        fx.add(pad(0.3, midi, 1.1, 0.12));
    }
    fx.add(pluck(0.3, 48, 1.0, 0.35));
    return fx.room(0.9, 0.3).done();
}

// A star on the result dialog: a glassy high ding with glitter.
Audio levelEndStar() {
    return Fx(0.8)
        .add(chime(0.0, 88, 0.75, 0.4))
        .add(chime(0.05, 95, 0.7, 0.25))
        .add(bell(0.0, 76, 0.6, 0.25))
        .add(crackle(0.02, 0.5, 60, 9000, 0.25, 28))
        .room(0.8, 0.3)
        .done();
}

// The level is lost: a gentle minor descent whose last note droops.
Audio levelLoss() {
    Fx fx(1.5);
    const double notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        fx.add(pluck(0.22 * i, notes[i], 0.35, 0.4));
        fx.add(pad(0.22 * i, notes[i] - 12, 0.35, 0.15));
    }
    Tone last = pluck(0.66, 64, 0.84, 0.45);
    last.glideTo = noteHz(62.5);
    last.glideTime = 0.8;
    last.decay = 0.5;
    fx.add(last);
    Tone low = pad(0.66, 52, 0.84, 0.2);
    low.glideTo = noteHz(50.5);
    low.attack = 0.05;
    fx.add(low);
    return fx.room(0.8, 0.25).done();
}

// The main menu's own click: softer and lower than the game's, a small bloop.
Audio mainmenuButtonClick() {
    Tone bloop;
    bloop.length = 0.14;
    bloop.freq = 620;
    bloop.glideTo = 430;
    bloop.glideTime = 0.06;
    bloop.attack = 0.003;
    bloop.decay = 0.05;
    bloop.gain = 0.6;
    bloop.partials = {1.0f, 0.2f};
    return Fx(0.15).add(bloop).add(marimba(0.0, 79, 0.06, 0.2)).done();
}

// A star reached on the stars bar: three quick rising dings.
Audio starAchieved() {
    Fx fx(0.85);
    const double notes[] = {88, 91, 96};
    for (int i = 0; i < 3; ++i) {
        fx.add(bell(0.07 * i, notes[i], 0.85 - 0.07 * i, 0.35));
    }
    fx.add(crackle(0.1, 0.5, 40, 10000, 0.2, 62));
    return fx.room(0.7, 0.3).done();
}

// A prize wheel's win: a happy arpeggio over two octaves into a ringing chord.
Audio wheelWin() {
    Fx fx(1.5);
    const double notes[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) {
        fx.add(bell(0.07 * i, notes[i], 0.4, 0.3));
    }
    for (double midi : {84.0, 88.0, 91.0, 96.0}) {
        fx.add(bell(0.45, midi, 1.05, 0.2));
    }
    fx.add(pad(0.45, 60, 1.05, 0.15)).add(pluck(0.45, 48, 0.9, 0.35));
    fx.add(crackle(0.45, 0.8, 50, 9000, 0.25, 63));
    return fx.room(0.9, 0.3).done();
}

}  // namespace sounds
