/*
 * Turns the game's music and effect numbers into file names and passes them to the audio engine,
 * subject to two player switches held in static members. readSettings loads the switches, the play
 * calls consult them, and each toggle applies its change and then writes both back. Until
 * readSettings has run, both switches count as on. Music that is switched off is still started and
 * then paused, so a track stays ready to resume, while an effect that is switched off is simply
 * dropped.
 */
#include "game/base/SoundManager.h"

#include <array>

#include "engine/core/AudioEngine.h"
#include "engine/core/KeyValueStore.h"

namespace {

// Indexed directly by music kind, so the order must follow kMusicMainMenu, kMusicLevel,
// kMusicFewMoves.
constexpr std::array<const char*, SoundManager::kMusicKindCount> kMusicFiles = {
    "mainmenu.ogg",
    "background.ogg",
    "mus_derad_valley_magic_time_mono.ogg",
};

// Indexed by effect number - 1.
constexpr std::array<const char*, SoundManager::kEffectCount> kEffectFiles = {
    "al_go.ogg",
    "al_happy_vo1.ogg",
    "bonus_fly.ogg",
    "booster_additional_moves_use.ogg",
    "booster_gilded_butterfly.ogg",
    "booster_gilded_cross.ogg",
    "booster_gilded_rainbow.ogg",
    "button1.ogg",
    "cascade1.ogg",
    "cascade2.ogg",
    "cascade3.ogg",
    "cascade4.ogg",
    "chain_destroy.ogg",
    "conveyor_belt_move.ogg",
    "door_open.ogg",
    "fox_react.ogg",
    "goo_appear.ogg",
    "goo_bomb_change.ogg",
    "goo_bomb_destroy.ogg",
    "goo_bomb_transform.ogg",
    "goo_break.ogg",
    "hint_match.ogg",
    "hint_paw.ogg",
    "leaderboard_movement.ogg",
    "leaderboard_movement_complete.ogg",
    "level_close.ogg",
    "level_end.ogg",
    "level_end_star.ogg",
    "level_loss.ogg",
    "level_open.ogg",
    "magic_carpet_flyby_03.ogg",
    "magic_time_appear.ogg",
    "mainmenu_button_click.ogg",
    "mamulet_01.ogg",
    "mamulet_02.ogg",
    "mamulet_03.ogg",
    "mamulet_04.ogg",
    "mamulet_05.ogg",
    "mamulet_06.ogg",
    "mamulet_07.ogg",
    "mamulet_08.ogg",
    "mamulet_trigger.ogg",
    "mark_cleared.ogg",
    "match_3.ogg",
    "match_bomb.ogg",
    "match_bomb_and_bomb.ogg",
    "match_bomb_and_line.ogg",
    "match_butterfly.ogg",
    "match_key.ogg",
    "match_lamp.ogg",
    "match_lamp_and_lamp.ogg",
    "match_line.ogg",
    "mismatch.ogg",
    "no_more_matches.ogg",
    "relic_piece_fly.ogg",
    "sfx_blaster_disappear.ogg",
    "sfx_blaster_fire.ogg",
    "sfx_blaster_shake.ogg",
    "snake_jump.ogg",
    "snake_land.ogg",
    "soil_destroy.ogg",
    "star_achieved.ogg",
    "stg_genies_wheel_win_03.ogg",
    "stone_cracks.ogg",
};

engine::AudioEngine& audio() {
    return *engine::AudioEngine::getInstance();
}

engine::KeyValueStore& store() {
    return *engine::KeyValueStore::getInstance();
}

}  // namespace

bool SoundManager::_bgMusicOn = true;
bool SoundManager::_effectsOn = true;
SoundManager::MusicKind SoundManager::_currentMusicKind = SoundManager::kMusicNone;

std::string SoundManager::musicFile(MusicKind kind) {
    // kMusicNone is 3, the same as kMusicKindCount, so it is out of range here and yields an empty
    // name.
    if (kind < 0 || kind >= kMusicKindCount) {
        return {};
    }
    return kMusicFiles[static_cast<std::size_t>(kind)];
}

std::string SoundManager::effectFile(SoundEffect e) {
    // Numbers start at 1 but the array at 0: effect 8 reads entry 7, button1.ogg, and effect 64
    // reads the last entry.
    if (e < 1 || e > kEffectCount) {
        return {};
    }
    return kEffectFiles[static_cast<std::size_t>(e - 1)];
}

void SoundManager::readSettings() {
    _bgMusicOn = store().getBool(kBgMusicOnKey, true);
    _effectsOn = store().getBool(kEffectsOnKey, true);
    audio().setBackgroundMusicVolume(kDefaultVolume);
    audio().setEffectsVolume(kDefaultVolume);
}

void SoundManager::preloadSounds() {
    // With no current kind, the next few-moves request passes the guard in playBgMusic and starts
    // its track.
    _currentMusicKind = kMusicNone;
    for (const char* file : kMusicFiles) {
        audio().preloadBackgroundMusic(file);
    }
    for (const char* file : kEffectFiles) {
        audio().preloadEffect(file);
    }
}

void SoundManager::playBgMusic(MusicKind kind) {
    const std::string file = musicFile(kind);
    if (file.empty()) {
        return;
    }
    // Only the few-moves kind is guarded; a repeated request for kind 0 or 1 goes on to
    // playBackgroundMusic again.
    if (kind == kMusicFewMoves && _currentMusicKind == kMusicFewMoves) {
        return;
    }
    _currentMusicKind = kind;
    audio().playBackgroundMusic(file, true);
    if (!_bgMusicOn) {
        audio().pauseBackgroundMusic();
    }
}

// Leaves _bgMusicOn alone, so a later resumeBgMusic still knows whether the player wants music.
void SoundManager::pauseBgMusic() {
    audio().pauseBackgroundMusic();
}

void SoundManager::resumeBgMusic() {
    if (_bgMusicOn) {
        audio().resumeBackgroundMusic();
    }
}

void SoundManager::playEffectSound(SoundEffect e) {
    const std::string file = effectFile(e);
    if (file.empty() || !_effectsOn) {
        return;
    }
    audio().playEffect(file, false);
}

void SoundManager::toggleBgMusicOn() {
    const bool wasOn = _bgMusicOn;
    _bgMusicOn = !wasOn;
    if (wasOn) {
        audio().pauseBackgroundMusic();
    } else {
        audio().resumeBackgroundMusic();
    }
    storeSwitches();
}

void SoundManager::toggleEffectsOn() {
    const bool wasOn = _effectsOn;
    _effectsOn = !wasOn;
    if (wasOn) {
        // The flag only holds back later effects, so those already sounding are stopped here.
        // Switching on needs no counterpart, because dropped effects are not remembered.
        audio().stopAllEffects();
    }
    storeSwitches();
}

// Called after the flag has changed, so the new value is what gets stored.
void SoundManager::storeSwitches() {
    store().setBool(kBgMusicOnKey, _bgMusicOn);
    store().setBool(kEffectsOnKey, _effectsOn);
    store().flush();
}
