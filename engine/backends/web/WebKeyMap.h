#pragma once

#include <string_view>

#include "engine/core/Event.h"

namespace engine::web {

// The engine's key for a browser key (KeyboardEvent.key): escape and the browser's back
// key → Back, the digits of the main row and the keypad, letters whatever the shift state,
// and the arrows, enter, space, tab and backspace. Other keys answer None.
KeyCode keyCodeFor(std::string_view key);

}  // namespace engine::web
