#pragma once

#include "tools/sounds/Audio.h"

// The three background tracks, one per music kind.
namespace sounds {

Audio mainMenuMusic();  // start scene and level map: warm and unhurried
Audio playMusic();      // a level being played: light, steady, never in the way
Audio fewMovesMusic();  // five moves or fewer left: quicker, a little tense, mono

}  // namespace sounds
