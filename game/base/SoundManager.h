#pragma once

#include <string>

// Every sound of the game goes through here, named by number: the background music by
// its kind and the effects by their effect number. The two player switches (music and
// sound effects) live here too; they are read from the store at launch and written back on
// every toggle, and a switched-off channel stays silent whatever the callers ask.
//
// File names are bare ("button1.ogg"); the application adds the "music" search path.
class SoundManager {
public:
    // 0 start scene and level map, 1 a level being played, 2 a level with few moves left.
    using MusicKind = int;
    // 1..64; 0 means "no sound" and any other value is ignored.
    using SoundEffect = int;

    static constexpr MusicKind kMusicMainMenu = 0;
    static constexpr MusicKind kMusicLevel = 1;
    static constexpr MusicKind kMusicFewMoves = 2;
    // The value of _currentMusicKind before any music has started.
    static constexpr MusicKind kMusicNone = 3;
    static constexpr int kMusicKindCount = 3;
    static constexpr SoundEffect kEffectCount = 64;
    static constexpr float kDefaultVolume = 0.7f;

    // Store keys of the two switches.
    static constexpr const char* kBgMusicOnKey = "bgMusicOn";
    static constexpr const char* kEffectsOnKey = "soundEffectsOn";

    static bool _bgMusicOn;
    static bool _effectsOn;
    static MusicKind _currentMusicKind;

    // At launch: the switches from the store (both default on) and both volumes at 0.7.
    static void readSettings();
    // During the splash: forgets the music kind and preloads every music and effect file.
    static void preloadSounds();

    // Starts the kind's track, looping. The few-moves track is not restarted when it is
    // already the current one (the board asks for it after every swap). With music
    // switched off the track is paused at once, so switching music on resumes the right
    // one. Kinds other than 0..2 are ignored.
    static void playBgMusic(MusicKind kind);
    static void pauseBgMusic();
    // Resumes only when music is switched on.
    static void resumeBgMusic();

    // Plays effect e once; silent for 0, for values outside 1..64 and with effects off.
    static void playEffectSound(SoundEffect e);

    // Flip a switch, apply it at once, store both switches and flush.
    static void toggleBgMusicOn();
    static void toggleEffectsOn();

    // The file of a music kind or an effect; empty for values without one.
    static std::string musicFile(MusicKind kind);
    static std::string effectFile(SoundEffect e);

    SoundManager() = delete;

private:
    static void storeSwitches();
};
