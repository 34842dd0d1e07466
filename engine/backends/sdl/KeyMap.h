#pragma once

#include <SDL_keycode.h>

#include "engine/core/Event.h"

namespace engine::sdl {

// The engine key code of a desktop key: escape is the phone's back key (6), backspace 7,
// the digit keys of the main row and of the keypad their digits (76-85), letters 124-149,
// plus the arrows, enter, space and tab. Every other key is None and is not dispatched.
KeyCode keyCodeFor(SDL_Keycode key);

}  // namespace engine::sdl
