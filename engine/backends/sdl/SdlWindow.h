#pragma once

#include <string>

#include "engine/core/Application.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

// The desktop window and its renderer. SDL's video subsystem lives exactly as long as this
// object. The renderer is a hardware one when the machine has it (it supports the blend
// modes the clipping needs); SDL's software renderer is the fallback, and
// SDL_RENDER_DRIVER chooses one explicitly ("opengl", "software", ...).
class SdlWindow {
public:
    struct Options {
        std::string title = "Vellomar";
        int width = 400;
        int height = 800;
        bool resizable = true;
        bool hidden = false;  // for tools that only want pixels
        // What the application asks of its surface; honoured by OpenGL renderers (the
        // clipping itself needs no stencil buffer).
        SurfaceAttributes surface;
    };

    // Opens the window; on failure ok() is false and error() says why.
    explicit SdlWindow(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    std::string rendererName() const;

    // The size of the drawable area in pixels (differs from the window size on high-DPI
    // screens) and the window size in screen coordinates (what mouse events use).
    void outputSize(int& width, int& height) const;
    void windowSize(int& width, int& height) const;

private:
    bool fail(const char* what);
    bool open(const Options& options);

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
};

}  // namespace engine::sdl
