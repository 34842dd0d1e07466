#pragma once

#include <string>

struct SDL_Renderer;

namespace engine::sdl {

// Writes what the renderer's current target shows, at its full pixel size, as a PNG file.
// Call it after a frame is drawn and before it is presented (the back buffer is undefined
// after a present). Answers an empty string on success, otherwise the reason.
std::string saveScreenshot(SDL_Renderer* renderer, const std::string& path);

}  // namespace engine::sdl
