#include "tools/sounds/Effects.h"
#include "tools/sounds/Instruments.h"

namespace sounds {

namespace {

// Gold glitter that marks the gilded boosters.
Fx& addGlitter(Fx& fx, double start, double length, std::uint64_t seed) {
    fx.add(crackle(start, length, 70, 9500, 0.3, seed));
    fx.add(chime(start, 96, length, 0.12));
    return fx;
}

}  // namespace

// A bonus-time fly leaves for its target: a rising whistle in a gust.
Audio bonusFly() {
    Tone whistle;
    whistle.length = 0.55;
    whistle.freq = 700;
    whistle.glideTo = 2300;
    whistle.attack = 0.02;
    whistle.release = 0.2;
    whistle.gain = 0.3;
    whistle.partials = {1.0f, 0.15f};
    return Fx(0.6).add(whistle).add(whoosh(0.0, 0.55, 800, 5000, 0.35, 3)).room(0.4, 0.2).done();
}

// Five extra moves: an upward arpeggio with a warm chord underneath.
Audio boosterAdditionalMoves() {
    Fx fx(0.95);
    const double run[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        fx.add(bell(0.08 * i, run[i], 0.9 - 0.08 * i, 0.28));
    }
    fx.add(pad(0.0, 60, 0.9, 0.15)).add(pad(0.0, 64, 0.9, 0.1));
    return fx.room(0.7, 0.3).done();
}

// The gilded butterfly booster: longer fluttering with gold glitter at the end.
Audio boosterGildedButterfly() {
    Tone wings;
    wings.length = 0.85;
    wings.freq = 900;
    wings.glideTo = 1600;
    wings.attack = 0.03;
    wings.release = 0.3;
    wings.gain = 0.35;
    wings.partials = {1.0f, 0.4f, 0.1f};
    wings.tremoloHz = 18;
    wings.tremoloDepth = 0.8;
    wings.vibratoHz = 5;
    wings.vibratoSemitones = 0.5;
    Fx fx(1.0);
    fx.add(wings).add(whoosh(0.0, 0.8, 700, 3500, 0.2, 5));
    addGlitter(fx, 0.45, 0.5, 105);
    return fx.room(0.6, 0.25).done();
}

// The gilded cross booster: two zaps crossing the board, one up and one down.
Audio boosterGildedCross() {
    Fx fx(0.85);
    fx.add(zap(0.0, 2200, 400, 0.45, 0.4)).add(zap(0.12, 350, 1800, 0.45, 0.35));
    fx.add(whoosh(0.0, 0.55, 5000, 1000, 0.25, 6));
    addGlitter(fx, 0.3, 0.5, 106);
    return fx.room(0.5, 0.2).done();
}

// The gilded rainbow booster: a shimmering glissando up and back down over a chord.
Audio boosterGildedRainbow() {
    Fx fx(1.35);
    const double scale[] = {67, 69, 72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
    for (int i = 0; i < 12; ++i) {
        fx.add(chime(0.035 * i, scale[i] + 12, 0.4, 0.15));
        fx.add(bell(0.035 * i, scale[i], 0.45, 0.18));
    }
    for (int i = 0; i < 6; ++i) {
        fx.add(bell(0.45 + 0.06 * i, scale[11 - 2 * i], 0.5, 0.15));
    }
    fx.add(pad(0.0, 55, 1.3, 0.12)).add(pad(0.0, 64, 1.3, 0.1));
    addGlitter(fx, 0.4, 0.8, 107);
    return fx.room(0.9, 0.3).done();
}

// A magic carpet flies past: a gust that rises as it comes near and falls as it leaves.
Audio magicCarpetFlyby() {
    Tone hum;
    hum.length = 1.25;
    hum.freq = 330;
    hum.attack = 0.5;
    hum.release = 0.7;
    hum.gain = 0.2;
    hum.partials = {1.0f, 0.5f, 0.25f};
    hum.vibratoHz = 0.4;
    hum.vibratoSemitones = 3.0;  // up as it approaches, down as it leaves
    return Fx(1.3)
        .add(whoosh(0.0, 0.7, 400, 2500, 0.4, 31))
        .add(whoosh(0.55, 0.7, 2500, 350, 0.4, 131))
        .add(hum)
        .room(0.7, 0.25)
        .done();
}

// Bonus time appears: a swelling chord with glissando chimes and sparkle.
Audio magicTimeAppear() {
    Fx fx(1.45);
    for (double midi : {53.0, 60.0, 65.0, 69.0, 72.0}) {
        Tone voice = pad(0.0, midi, 1.4, 0.12);
        voice.attack = 0.35;
        fx.add(voice);
    }
    const double scale[] = {77, 79, 81, 84, 86, 89, 91, 93};
    for (int i = 0; i < 8; ++i) {
        fx.add(chime(0.3 + 0.06 * i, scale[i], 0.6, 0.15));
    }
    fx.add(whoosh(0.1, 1.0, 800, 6000, 0.25, 32));
    fx.add(crackle(0.5, 0.8, 50, 9000, 0.2, 132));
    return fx.room(1.0, 0.35).done();
}

// A relic piece flies to the target bar: a rising sparkle trail.
Audio relicPieceFly() {
    Fx fx(0.7);
    fx.add(whoosh(0.0, 0.6, 900, 5500, 0.35, 55));
    const double run[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i) {
        fx.add(chime(0.1 * i, run[i], 0.35, 0.2));
    }
    return fx.room(0.5, 0.25).done();
}

}  // namespace sounds
