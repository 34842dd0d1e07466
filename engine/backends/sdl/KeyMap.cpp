/*
 * Translates SDL keycodes into engine key codes by trying ranges first and single keys last:
 * main-row digits, keypad digits, letters, then a table.
 */
#include "engine/backends/sdl/KeyMap.h"

namespace engine::sdl {

namespace {

// SDL numbers the keypad from 1 to 9 with 0 after 9, so an offset from SDLK_KP_0 would give wrong
// digits. The result for other keys is -1, since 0 is a real digit.
int keypadDigit(SDL_Keycode key) {
    switch (key) {
        case SDLK_KP_0:
            return 0;
        case SDLK_KP_1:
            return 1;
        case SDLK_KP_2:
            return 2;
        case SDLK_KP_3:
            return 3;
        case SDLK_KP_4:
            return 4;
        case SDLK_KP_5:
            return 5;
        case SDLK_KP_6:
            return 6;
        case SDLK_KP_7:
            return 7;
        case SDLK_KP_8:
            return 8;
        case SDLK_KP_9:
            return 9;
        default:
            return -1;
    }
}

}  // namespace

KeyCode keyCodeFor(SDL_Keycode key) {
    if (key >= SDLK_0 && key <= SDLK_9) {
        return digitKey(key - SDLK_0);
    }
    if (const int digit = keypadDigit(key); digit >= 0) {
        return digitKey(digit);
    }
    // SDL names letter keys by their lower-case character, whatever the shift state.
    if (key >= SDLK_a && key <= SDLK_z) {
        // The letter keycodes are contiguous, so the offset carries over: SDLK_c lies 2 past
        // SDLK_a and gives 'C'.
        return letterKey(static_cast<char>('A' + (key - SDLK_a)));
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            return KeyCode::None;
    }
}

}  // namespace engine::sdl
