#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/sounds/Audio.h"

namespace sounds {

enum class SoundKind { Music, Effect };

// One file the game loads, by its logical asset path ("music/button1.ogg": the game names
// the bare file and finds it through its "music" search path), and the recipe that makes
// it.
struct SoundFile {
    std::string path;
    SoundKind kind;
    std::function<Audio()> make;
};

// The three music kinds (0, 1, 2) in order, then the effects 1..64 in order.
const std::vector<SoundFile>& soundTable();

}  // namespace sounds
