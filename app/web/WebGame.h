#pragma once

#include <cstdint>
#include <optional>

#include "game/flow/AppDelegate.h"

namespace vellomar::web {

// The game's application object in the page. A page address with "?seed=N" fixes the
// random generators, as the desktop's --seed does (the browser test plays a known board);
// without it they are seeded from the clock.
class WebGame : public AppDelegate {
public:
    explicit WebGame(std::optional<std::uint32_t> seed);

protected:
    void prepareGame() override;

private:
    std::optional<std::uint32_t> seed_;
};

// The seed the page's address asks for, if any.
std::optional<std::uint32_t> seedFromPageAddress();

}  // namespace vellomar::web
