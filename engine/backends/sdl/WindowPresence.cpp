#include "engine/backends/sdl/WindowPresence.h"

namespace engine::sdl {

// Writes one of the two flags and reports a change only when their combined state flips.
WindowPresence::Change WindowPresence::set(bool& flag, bool value) {
    const bool before = inBackground();
    flag = value;
    const bool after = inBackground();
    if (before == after) {
        return Change::None;
    }
    return after ? Change::ToBackground : Change::ToForeground;
}

}  // namespace engine::sdl
