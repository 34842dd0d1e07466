/*
 * Lists the harnesses by name in a static table, so the returned span stays valid after the call.
 */
#include "fuzz/FuzzTargets.h"

#include <array>

namespace fuzz {

std::span<const Target> targets() {
    static constexpr std::array<Target, 7> kTargets = {{
        {"levels", &levels},
        {"board", &board},
        {"store", &store},
        {"sheet", &sheet},
        {"layout", &layout},
        {"particle", &particle},
        {"skeleton", &skeleton},
    }};
    return kTargets;
}

}  // namespace fuzz
