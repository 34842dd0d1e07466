#include <algorithm>

#include "tools/sounds/Effects.h"
#include "tools/sounds/Instruments.h"

namespace sounds {

namespace {

// A metallic hit: inharmonic FM partials like struck steel.
Tone metal(double start, double hz, double length, double gain) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = hz;
    t.attack = 0.001;
    t.decay = length * 0.3;
    t.release = std::min(0.04, length * 0.3);
    t.gain = gain;
    t.partials = {1.0f, 0.0f, 0.3f};
    t.fmRatio = 1.41;
    t.fmIndex = 3.0;
    t.fmDecay = 0.06;
    return t;
}

// A wet bubble: a sine sliding up (or down), for everything gooey.
Tone bloop(double start, double fromHz, double toHz, double length, double gain) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = fromHz;
    t.glideTo = toHz;
    t.glideTime = length * 0.6;
    t.attack = 0.004;
    t.decay = length * 0.4;
    t.release = std::min(0.04, length * 0.3);
    t.gain = gain;
    t.partials = {1.0f, 0.25f, 0.08f};
    return t;
}

}  // namespace

// A chain snaps: clanking links and a short rattle.
Audio chainDestroy() {
    return Fx(0.6)
        .add(metal(0.0, 880, 0.45, 0.45))
        .add(metal(0.06, 1240, 0.35, 0.35))
        .add(metal(0.14, 990, 0.3, 0.25))
        .add(crackle(0.02, 0.4, 220, 5000, 0.4, 13))
        .room(0.5, 0.2)
        .done();
}

// A conveyor belt steps: a motor's hum with the rhythm of its links.
Audio conveyorBeltMove() {
    Tone motor;
    motor.length = 1.0;
    motor.freq = 82;
    motor.glideTo = 98;
    motor.glideTime = 0.3;
    motor.attack = 0.1;
    motor.release = 0.3;
    motor.gain = 0.35;
    motor.partials = {1.0f, 0.6f, 0.4f, 0.3f, 0.2f, 0.15f, 0.1f};
    motor.tremoloHz = 12;
    motor.tremoloDepth = 0.4;
    Fx fx(1.0);
    fx.add(motor);
    for (int i = 0; i < 8; ++i) {
        fx.add(marimba(0.05 + 0.11 * i, 67, 0.05, 0.2));
    }
    return fx.room(0.3, 0.15).done();
}

// A door opens: the latch, a low rising swing and a welcoming chime.
Audio doorOpen() {
    Tone swing;
    swing.start = 0.05;
    swing.length = 0.6;
    swing.freq = 150;
    swing.glideTo = 240;
    swing.attack = 0.05;
    swing.release = 0.25;
    swing.gain = 0.4;
    swing.partials = {1.0f, 0.5f, 0.35f, 0.2f};
    swing.vibratoHz = 7;
    swing.vibratoSemitones = 0.3;
    return Fx(1.0)
        .add(metal(0.0, 600, 0.12, 0.35))
        .add(swing)
        .add(whoosh(0.1, 0.5, 300, 1500, 0.25, 15))
        .add(bell(0.5, 79, 0.5, 0.3))
        .add(bell(0.58, 84, 0.42, 0.3))
        .room(0.7, 0.25)
        .done();
}

// The fox reacts: a short bright yip.
Audio foxReact() {
    Tone source;
    source.length = 0.28;
    source.freq = 620;
    source.attack = 0.01;
    source.release = 0.12;
    source.gain = 0.9;
    source.vibratoHz = 1.8;  // half a cycle: up and back down
    source.vibratoSemitones = 5.0;
    source.partials.clear();
    for (int n = 1; n <= 14; ++n) {
        source.partials.push_back(1.0f / static_cast<float>(n));
    }
    return Fx(0.32).addVoiced(source, 900, 2200, 1200, 2600).room(0.3, 0.15).done();
}

// Goo appears on a cell: a soft rising bloop.
Audio gooAppear() {
    return Fx(0.35)
        .add(bloop(0.0, 250, 700, 0.3, 0.6))
        .add(burst(0.0, 0.08, 900, 0.15, 17))
        .room(0.3, 0.15)
        .done();
}

// A goo bomb changes: a squishy wobble.
Audio gooBombChange() {
    Tone wobble = bloop(0.0, 330, 350, 0.45, 0.6);
    wobble.vibratoHz = 9;
    wobble.vibratoSemitones = 1.5;
    wobble.decay = 0.25;
    return Fx(0.45).add(wobble).room(0.3, 0.15).done();
}

// A goo bomb is destroyed: a wet splat, a falling bloop and a few bubbles.
Audio gooBombDestroy() {
    Fx fx(0.7);
    fx.add(burst(0.0, 0.35, 1300, 0.6, 19)).add(bloop(0.0, 520, 130, 0.45, 0.6));
    for (int i = 0; i < 3; ++i) {
        fx.add(bloop(0.22 + 0.09 * i, 500 + 150 * i, 900 + 200 * i, 0.08, 0.25));
    }
    return fx.room(0.4, 0.2).done();
}

// A goo bomb transforms: a wobble rising into a small sparkle.
Audio gooBombTransform() {
    Tone wobble = bloop(0.0, 280, 800, 0.5, 0.55);
    wobble.glideTime = 0.45;
    wobble.vibratoHz = 8;
    wobble.vibratoSemitones = 1.0;
    return Fx(0.6).add(wobble).add(chime(0.35, 91, 0.25, 0.15)).room(0.4, 0.2).done();
}

// Goo breaks: a short splat with popping bubbles.
Audio gooBreak() {
    Fx fx(0.4);
    fx.add(burst(0.0, 0.18, 1500, 0.5, 21));
    for (int i = 0; i < 3; ++i) {
        fx.add(bloop(0.04 + 0.07 * i, 350 + 120 * i, 800 + 150 * i, 0.07, 0.35));
    }
    return fx.room(0.3, 0.15).done();
}

// A rotating bomb takes a hit: one charge light comes on, each a step higher.
Audio mamuletCharge(int charge) {
    const double steps[] = {72, 74, 76, 79, 81, 84, 86, 88};
    const double midi = steps[(charge - 1) & 7];
    return Fx(0.45)
        .add(chime(0.0, midi, 0.42, 0.4))
        .add(bell(0.0, midi - 12, 0.35, 0.25))
        .add(zap(0.0, noteHz(midi), noteHz(midi + 12), 0.12, 0.08))
        .room(0.4, 0.2)
        .done();
}

// The fully charged rotating bomb fires: a rising charge-up, then the blast.
Audio mamuletTrigger() {
    Fx fx(1.2);
    fx.add(zap(0.0, 300, 2400, 0.35, 0.35));
    fx.add(thump(0.32, 150, 40, 0.8, 0.9)).add(burst(0.32, 0.6, 2600, 0.6, 42));
    for (double midi : {72.0, 79.0, 88.0}) {
        fx.add(bell(0.32, midi, 0.8, 0.15));
    }
    return fx.room(0.8, 0.25).done();
}

// A mark is cleared: a light erasing swipe and a small note.
Audio markCleared() {
    return Fx(0.4)
        .add(whoosh(0.0, 0.22, 2000, 7000, 0.35, 43))
        .add(pluck(0.05, 91, 0.3, 0.3))
        .room(0.3, 0.2)
        .done();
}

// A blaster disappears: a poof of air, falling.
Audio blasterDisappear() {
    Noise puff = burst(0.0, 0.4, 2500, 0.6, 56);
    puff.attack = 0.02;
    puff.cutoffEnd = 300;
    return Fx(0.5).add(puff).add(bloop(0.0, 600, 180, 0.35, 0.3)).room(0.4, 0.2).done();
}

// A blaster fires: a punchy shot.
Audio blasterFire() {
    Noise crack = burst(0.0, 0.12, 8000, 0.5, 57);
    crack.mode = FilterMode::High;
    crack.cutoff = 1200;
    crack.cutoffEnd = 1200;
    return Fx(0.5)
        .add(thump(0.0, 220, 55, 0.4, 0.9))
        .add(crack)
        .add(zap(0.0, 1600, 500, 0.18, 0.25))
        .room(0.5, 0.2)
        .done();
}

// A blaster shakes before it fires: a nervous rattle.
Audio blasterShake() {
    Tone rattle;
    rattle.length = 0.6;
    rattle.freq = 160;
    rattle.attack = 0.02;
    rattle.release = 0.2;
    rattle.gain = 0.4;
    rattle.partials = {1.0f, 0.5f, 0.3f, 0.2f};
    rattle.tremoloHz = 24;
    rattle.tremoloDepth = 0.9;
    return Fx(0.6).add(rattle).add(crackle(0.0, 0.55, 400, 3500, 0.35, 58)).room(0.3, 0.15).done();
}

// A snake jumps: a springy boing upwards.
Audio snakeJump() {
    Tone boing;
    boing.length = 0.4;
    boing.freq = 190;
    boing.glideTo = 720;
    boing.glideTime = 0.25;
    boing.attack = 0.004;
    boing.decay = 0.2;
    boing.gain = 0.6;
    boing.partials = {1.0f, 0.3f, 0.1f};
    boing.vibratoHz = 13;
    boing.vibratoSemitones = 0.8;
    return Fx(0.4).add(boing).room(0.3, 0.15).done();
}

// A snake lands: a soft thud and a small bounce.
Audio snakeLand() {
    return Fx(0.4)
        .add(thump(0.0, 170, 60, 0.25, 0.8))
        .add(burst(0.0, 0.1, 900, 0.3, 60))
        .add(thump(0.16, 140, 70, 0.18, 0.35))
        .room(0.3, 0.15)
        .done();
}

// Soil crumbles away: gritty low crackle over a dull thump.
Audio soilDestroy() {
    return Fx(0.6)
        .add(thump(0.0, 130, 60, 0.3, 0.6))
        .add(burst(0.0, 0.35, 900, 0.5, 61))
        .add(crackle(0.02, 0.5, 350, 1400, 0.6, 161))
        .room(0.3, 0.15)
        .done();
}

// Stone or ice cracks: a few sharp, bright snaps.
Audio stoneCracks() {
    Noise snap = burst(0.0, 0.08, 9000, 0.5, 64);
    snap.mode = FilterMode::High;
    snap.cutoff = 2500;
    snap.cutoffEnd = 2500;
    return Fx(0.35)
        .add(snap)
        .add(crackle(0.0, 0.3, 120, 4500, 0.6, 164))
        .add(metal(0.0, 1900, 0.15, 0.15))
        .room(0.3, 0.15)
        .done();
}

}  // namespace sounds
