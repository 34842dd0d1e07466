#pragma once

#include <string>

#include "app/play/GameSeed.h"
#include "app/vellomar/ProgramOptions.h"

namespace vellomar::app {

// What the game does at launch, after the view exists, for the window and the headless
// play alike: the 720 x 1280 design area at 60 frames per second, the "music" folders on
// the search paths, the progress store's folder, the sound switches, the random seed, and
// then everything the splash loads (sounds, the level catalogue, the candy factory's pools
// and the sprite sheets). Answers an error text for the user, empty when the game can run;
// a catalogue that cannot be read is such an error.
std::string launchGame(const ProgramOptions& options);

// The seed the random generators got: the one the options ask for, else one from the clock.
std::uint32_t chosenSeed(const ProgramOptions& options);

// Everything the splash loads (sounds, the level catalogue, the candy factory's pools and
// the sprite sheets); an error text when the catalogue cannot be read.
std::string loadResources();

// Makes level `number` (1-based) the catalogue's current level; an error text when there
// is no such level or it does not build.
std::string selectLevel(int number);

}  // namespace vellomar::app
