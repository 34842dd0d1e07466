#pragma once

#include <memory>
#include <string>

#include "engine/core/Backend.h"

struct SDL_Window;

namespace engine::sdl {

class FrameStats;

// What a desktop program asks of the backend beyond the window itself.
struct SdlBackendOptions {
    // After `screenshotFrames` drawn frames, write the window as a PNG to this file and, when
    // `exitAfterScreenshot`, end the program (exit code 1 when the file could not be written).
    std::string screenshotPath;
    int screenshotFrames = 1;
    bool exitAfterScreenshot = true;
    // End the program after this many drawn frames (0: run until the window closes).
    int quitAfterFrames = 0;
    // Print the frames per second once a second on stdout, and a summary at the end.
    bool stats = false;
};

// The desktop backend: a resizable SDL2 window with a renderer, the frame loop at the
// Director's animation interval, the mouse as the touch, the keyboard, minimise and focus as
// the application's background and foreground, and sound through SDL_mixer (installed as
// the engine's audio engine for as long as the backend lives).
//
// The window appears when the application asks for a view during its launch (the game asks
// for "Vellomar", 400 x 800); an application that asks for none gets that same window. Each
// frame passes exactly one animation interval to Director::tick, however long the frame
// really took: the game runs the same frames with or without a display, and a screenshot
// after N frames shows the same picture on every machine.
class SdlBackend : public Backend {
public:
    explicit SdlBackend(SdlBackendOptions options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool createView(const std::string& title, int width, int height, float zoom) override;
    bool hasView() const override;
    Size frameSize() const override;
    void render(const RenderQueue& queue) override;
    void prepareTexture(Texture& texture) override;
    int run(Application& app) override;

    // One frame without pacing: polls the window's events (feeding touches, keys and the
    // application's background and foreground), ticks the Director once and draws. Answers
    // false once the program should end (the window closed, no scene left, the screenshot
    // taken). run() is a paced loop over this; tests call it directly.
    bool runFrame(Application& app);

    // Writes the window as a PNG once `frames` more frames are drawn (1: the next frame),
    // replacing any screenshot asked for earlier.
    void requestScreenshot(std::string path, int frames);

    // The window, null before createView.
    SDL_Window* window() const;
    // The renderer SDL chose ("opengl", "software", ...), empty without a window.
    std::string rendererName() const;
    // Whether clipping masks on the GPU (otherwise on the CPU, with SDL's software renderer).
    bool clipsOnGpu() const;
    const FrameStats& stats() const;
    // Frames drawn so far.
    long framesDrawn() const;
    // Why the program ended badly (the screenshot could not be written, no window), or empty.
    const std::string& failure() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine::sdl
