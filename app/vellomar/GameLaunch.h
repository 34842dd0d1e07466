#pragma once

#include <string>

#include "app/vellomar/ProgramOptions.h"

namespace vellomar::app {

// The sprite sheets every scene of the game draws from, in the order they are loaded.
extern const char* const kSpriteSheets[17];

// What the game does at launch, after the view exists, for the window and the headless
// play alike: the 720 x 1280 design area at 60 frames per second, the "music" folders on
// the search paths, the progress store's folder, the sound switches, the random seed, and
// then everything the splash loads (sounds, the level catalogue, the candy factory's pools
// and the sprite sheets). Answers an error text for the user, empty when the game can run;
// a catalogue that cannot be read is such an error.
std::string launchGame(const ProgramOptions& options);

// The seed the random generators got: the one asked for, else one from the clock.
std::uint32_t chosenSeed(const ProgramOptions& options);

// The engine's search paths with the "music" folder of each one appended after them all,
// where the game's sounds live.
void addMusicSearchPaths();

// Makes level `number` (1-based) the catalogue's current level; an error text when there
// is no such level or it does not build.
std::string selectLevel(int number);

}  // namespace vellomar::app
