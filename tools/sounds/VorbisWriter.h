#pragma once

#include <cstdint>
#include <string>

#include "tools/sounds/Audio.h"

namespace sounds {

// Vorbis quality (-0.1 .. 1.0): 0.4 is transparent enough for synthetic sounds and small.
constexpr float kVorbisQuality = 0.4f;

// Encodes `audio` as an Ogg Vorbis file at `path`. The stream serial number is given by
// the caller (derived from the file name) so that the same sound always gives the same
// bytes. Answers false with a message in `error` on failure.
bool writeOggVorbis(const Audio& audio, const std::string& path, std::uint32_t serial,
                    std::string& error);

}  // namespace sounds
