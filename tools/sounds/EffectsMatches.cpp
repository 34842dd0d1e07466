#include "tools/sounds/Effects.h"
#include "tools/sounds/Instruments.h"

namespace sounds {

namespace {

// A bubble-like pop: a sine sweeping quickly upwards.
Tone pop(double start, double fromHz, double toHz, double gain) {
    Tone t;
    t.start = start;
    t.length = 0.07;
    t.freq = fromHz;
    t.glideTo = toHz;
    t.attack = 0.002;
    t.decay = 0.03;
    t.release = 0.015;
    t.gain = gain;
    return t;
}

// An explosion body: a falling low thump, a noise blast and flying debris.
Fx& addBoom(Fx& fx, double start, double size, std::uint64_t seed) {
    fx.add(thump(start, 140, 42, 0.7 * size, 0.9));
    fx.add(burst(start, 0.6 * size, 2400, 0.7, seed));
    Noise debris = crackle(start + 0.03, 0.5 * size, 180, 2500, 0.5, seed + 1);
    debris.mode = FilterMode::Low;  // falling rubble, not sharp clicks
    fx.add(debris);
    return fx;
}

}  // namespace

// Praise after a cascade: a three-note rising arpeggio, each step a few notes higher.
Audio cascade(int step) {
    const double roots[] = {72, 74, 76, 79};
    const double root = roots[(step - 1) & 3];
    Fx fx(0.75);
    const double chord[] = {0, 4, 7, 12};
    for (int i = 0; i < 4; ++i) {
        fx.add(bell(0.06 * i, root + chord[i], 0.7 - 0.06 * i, 0.3));
    }
    fx.add(chime(0.2, root + 24, 0.5, 0.1));
    return fx.room(0.7, 0.3).done();
}

// A hint: two soft notes, quiet in character so they never nag.
Audio hintMatch() {
    return Fx(0.5)
        .add(pluck(0.0, 84, 0.3, 0.3))
        .add(pluck(0.15, 88, 0.35, 0.3))
        .room(0.5, 0.3)
        .done();
}

// A paw patting twice: soft low taps with a brush of fur.
Audio hintPaw() {
    Fx fx(0.45);
    for (int i = 0; i < 2; ++i) {
        fx.add(thump(0.18 * i, 320, 190, 0.12, 0.6));
        fx.add(burst(0.18 * i, 0.06, 1800, 0.15, 23 + i));
    }
    return fx.room(0.3, 0.15).done();
}

// Three candies of a colour pop: a bubble and a bright wooden note.
Audio match3() {
    return Fx(0.3)
        .add(pop(0.0, 480, 1100, 0.6))
        .add(marimba(0.01, 81, 0.28, 0.35))
        .add(marimba(0.01, 88, 0.2, 0.12))
        .room(0.3, 0.15)
        .done();
}

// An area bomb goes off.
Audio matchBomb() {
    Fx fx(0.9);
    return addBoom(fx, 0.0, 1.0, 45).room(0.6, 0.25).done();
}

// Two bombs together: two blasts and a longer roll.
Audio matchBombAndBomb() {
    Fx fx(1.4);
    addBoom(fx, 0.0, 1.2, 46);
    addBoom(fx, 0.18, 1.6, 146);
    return fx.room(1.0, 0.3).done();
}

// A bomb and a line: a blast followed by the line's zap across the board.
Audio matchBombAndLine() {
    Fx fx(1.2);
    addBoom(fx, 0.0, 1.0, 47);
    fx.add(zap(0.35, 2200, 350, 0.55, 0.45));
    fx.add(whoosh(0.35, 0.5, 5000, 900, 0.3, 147));
    return fx.room(0.7, 0.25).done();
}

// A butterfly special takes off: fluttering wings and a rising chirp.
Audio matchButterfly() {
    Tone wings;
    wings.length = 0.7;
    wings.freq = 1100;
    wings.glideTo = 1900;
    wings.attack = 0.03;
    wings.release = 0.25;
    wings.gain = 0.35;
    wings.partials = {1.0f, 0.3f};
    wings.tremoloHz = 22;
    wings.tremoloDepth = 0.85;
    return Fx(0.7).add(wings).add(whoosh(0.0, 0.6, 900, 4000, 0.25, 48)).room(0.5, 0.2).done();
}

// A key is collected: a jingle of small metal keys.
Audio matchKey() {
    Fx fx(0.65);
    Rng rng(49);
    for (int i = 0; i < 7; ++i) {
        Tone ring = chime(0.05 * i + 0.02 * rng.uniform(), 93 + 7 * rng.uniform(), 0.3, 0.25);
        ring.fmRatio = 2.76;
        ring.fmIndex = 1.2;
        fx.add(ring);
    }
    fx.add(bell(0.3, 96, 0.35, 0.25));
    return fx.room(0.5, 0.2).done();
}

// A lamp (the colour special) goes off: a fast magic glissando.
Audio matchLamp() {
    Fx fx(1.0);
    const double scale[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
    for (int i = 0; i < 10; ++i) {
        fx.add(bell(0.045 * i, scale[i], 0.55, 0.22));
    }
    fx.add(whoosh(0.0, 0.7, 700, 6000, 0.3, 50));
    fx.add(pad(0.0, 60, 0.9, 0.15));
    return fx.room(0.8, 0.3).done();
}

// Two lamps together: glissandi up and down over a swelling chord and a low boom.
Audio matchLampAndLamp() {
    Fx fx(1.5);
    const double scale[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96};
    for (int i = 0; i < 11; ++i) {
        fx.add(bell(0.04 * i, scale[i], 0.5, 0.2));
        fx.add(bell(0.5 + 0.04 * i, scale[10 - i], 0.5, 0.18));
    }
    for (double midi : {48.0, 55.0, 60.0, 64.0}) {
        fx.add(pad(0.0, midi, 1.4, 0.12));
    }
    fx.add(thump(0.45, 110, 40, 0.8, 0.6));
    fx.add(whoosh(0.0, 1.2, 500, 7000, 0.3, 51));
    return fx.room(1.0, 0.3).done();
}

// A line special: a laser zap sweeping across the board.
Audio matchLine() {
    return Fx(0.5)
        .add(zap(0.0, 2400, 420, 0.45, 0.55))
        .add(whoosh(0.0, 0.4, 4000, 900, 0.3, 52))
        .room(0.4, 0.2)
        .done();
}

// A refused swap: a dull low "bonk-bonk", downwards.
Audio mismatch() {
    Tone first = thump(0.0, 340, 300, 0.16, 0.6);
    first.partials = {1.0f, 0.6f, 0.4f, 0.25f, 0.15f};
    first.brightnessDecay = 12.0;
    Tone second = thump(0.13, 262, 225, 0.22, 0.6);
    second.partials = first.partials;
    second.brightnessDecay = 12.0;
    return Fx(0.38).add(first).add(second).room(0.3, 0.15).done();
}

// No more moves, the board shuffles: a swirling whoosh with notes running down and up.
Audio noMoreMatches() {
    Fx fx(1.2);
    Noise swirl = whoosh(0.0, 1.1, 500, 3500, 0.35, 54);
    swirl.q = 3.0;
    fx.add(swirl);
    const double run[] = {84, 81, 79, 76, 72, 76, 79, 84};
    for (int i = 0; i < 8; ++i) {
        fx.add(pluck(0.12 * i, run[i], 0.3, 0.25));
    }
    return fx.room(0.7, 0.25).done();
}

}  // namespace sounds
