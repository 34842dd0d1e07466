/*
 * Ties the window, renderer, event pump and audio to the engine's Director and drives the frame
 * loop. The run method registers the backend, lets the application launch, makes sure a window
 * exists and then repeats runFrame at a steady pace. Within a frame, events are pumped before the
 * Director is ticked; render draws the queue, saves a due screenshot and presents. The methods
 * share State: render counts frames and sets finished, which ends the loop, and a recorded failure
 * decides the exit code.
 */
#include "engine/backends/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/backends/sdl/EventPump.h"
#include "engine/backends/sdl/FrameRenderer.h"
#include "engine/backends/sdl/FrameStats.h"
#include "engine/backends/sdl/Screenshot.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Application.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace engine::sdl {

namespace {

constexpr Color4B kBackground{0, 0, 0, 255};

// Only differences between two results mean anything, as the counter's starting point is
// arbitrary.
double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

struct SdlBackend::State {
    SdlBackendOptions options;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<FrameRenderer> renderer;
    std::unique_ptr<EventPump> events;
    FrameStats stats;
    long framesDrawn = 0;
    std::string screenshotPath;
    long screenshotAt = 0;  // the frame (counted from 1) whose picture is written
    bool finished = false;  // the screenshot was taken or the frames ran out: stop
    std::string failure;
};

SdlBackend::SdlBackend(SdlBackendOptions options) : state_(std::make_unique<State>()) {
    state_->options = std::move(options);
    state_->screenshotPath = state_->options.screenshotPath;
    state_->screenshotAt = state_->options.screenshotFrames;
    // Installed at construction, so sound is already in place when run launches the application.
    AudioEngine::getInstance()->setBackend(std::make_unique<SdlAudio>());
}

SdlBackend::~SdlBackend() {
    // Another backend may have been registered since run, so the Director is cleared only if it
    // still points here.
    if (Director::getInstance()->getBackend() == this) {
        Director::getInstance()->setBackend(nullptr);
    }
    AudioEngine::getInstance()->setBackend(nullptr);
    // Textures and targets go before the renderer that owns them.
    state_->renderer.reset();
    state_->events.reset();
    state_->window.reset();
}

bool SdlBackend::createView(const std::string& title, int width, int height, float zoom) {
    // A second request keeps the existing window and ignores the new title, size and zoom.
    if (hasView()) {
        return true;
    }
    SdlWindow::Options options;
    options.title = title;
    // A zoom of zero or less counts as 1. A width of 400 at zoom 1.5 gives 600, and fractions are
    // cut off.
    options.width = static_cast<int>(width * (zoom > 0 ? zoom : 1.0f));
    options.height = static_cast<int>(height * (zoom > 0 ? zoom : 1.0f));
    if (const Application* app = Application::getInstance()) {
        options.surface = app->surfaceAttributes();
    }
    auto window = std::make_unique<SdlWindow>(options);
    // The window stays local until it proves usable, so a failure leaves state_->window null and
    // hasView false.
    if (!window->ok()) {
        state_->failure = window->error();
        std::fprintf(stderr, "vellomar: %s\n", state_->failure.c_str());
        return false;
    }
    state_->renderer = std::make_unique<FrameRenderer>(window->renderer());
    state_->events = std::make_unique<EventPump>(window->window());
    state_->window = std::move(window);
    return true;
}

bool SdlBackend::hasView() const {
    return state_->window != nullptr;
}

Size SdlBackend::frameSize() const {
    if (!hasView()) {
        return {};
    }
    int width = 0;
    int height = 0;
    state_->window->outputSize(width, height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlBackend::prepareTexture(Texture& texture) {
    if (state_->renderer) {
        state_->renderer->textures().textureFor(texture);
    }
}

void SdlBackend::render(const RenderQueue& queue) {
    State& s = *state_;
    if (!s.renderer) {
        return;
    }
    s.renderer->draw(queue, s.events->viewport(), kBackground);
    ++s.framesDrawn;
    // The equality makes this happen once per request: with screenshotAt at 3, only the third
    // drawn frame is saved.
    if (!s.screenshotPath.empty() && s.framesDrawn == s.screenshotAt) {
        const std::string error = saveScreenshot(s.window->renderer(), s.screenshotPath);
        if (!error.empty()) {
            s.failure = error;
            std::fprintf(stderr, "vellomar: %s\n", error.c_str());
        }
        // A failed picture ends the program even when exitAfterScreenshot is false.
        s.finished = s.options.exitAfterScreenshot || !error.empty();
    }
    SDL_RenderPresent(s.window->renderer());
    if (s.options.quitAfterFrames > 0 && s.framesDrawn >= s.options.quitAfterFrames) {
        s.finished = true;
    }
}

void SdlBackend::requestScreenshot(std::string path, int frames) {
    state_->screenshotPath = std::move(path);
    // Counts from the frames already drawn: 3 asked for after 10 gives frame 13, and 0 or less
    // means the next frame.
    state_->screenshotAt = state_->framesDrawn + std::max(frames, 1);
}

bool SdlBackend::runFrame(Application& app) {
    State& s = *state_;
    Director* director = Director::getInstance();
    if (!hasView() || s.finished) {
        return false;
    }
    if (!s.events->pump(app)) {
        return false;
    }
    director->tick(director->getAnimationInterval());
    // The flag is tested again because render may set it during this frame; the tick may also
    // leave no running scene.
    return !s.finished && director->getRunningScene() != nullptr;
}

int SdlBackend::run(Application& app) {
    State& s = *state_;
    Director* director = Director::getInstance();
    // Registered before the launch, so the application can reach the backend through the Director
    // while it starts.
    director->setBackend(this);
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "vellomar: the application did not start\n");
        return 1;
    }
    // When createView fails it has already printed the reason, so only the exit code is left to
    // give.
    if (!hasView() && !createView("Vellomar", 400, 800, 1.0f)) {
        return 1;
    }
    // The planned start of the coming frame. With an interval of 1/60 s and a stall of one second,
    // it is moved to 0.25 s before the frame's end, so about 15 frames may run without a delay
    // instead of 60.
    double next = secondsNow();
    for (;;) {
        // The two readings enclose the frame's work but not the pacing delay below, so sleep is
        // not counted as work.
        const double start = secondsNow();
        const bool goOn = runFrame(app);
        const double end = secondsNow();
        // Frames are recorded even when printing is off; the option governs the output only.
        if (auto period = s.stats.frame(start, end - start); period && s.options.stats) {
            std::printf("stats: %s\n", period->describe().c_str());
            std::fflush(stdout);
        }
        if (!goOn) {
            break;
        }
        // Pace to the animation interval. Late frames are made up for by starting the next
        // ones at once, but never more than a quarter second's worth: after a long stall
        // (a blocking load) the loop carries on instead of racing.
        next = std::max(next + director->getAnimationInterval(), end - 0.25);
        // Cutting to whole milliseconds may wake the loop slightly early: 16.7 ms sleeps for 16.
        // The error does not add up, because next advances by whole intervals and not from the
        // wake-up time.
        if (const double wait = next - secondsNow(); wait > 0) {
            SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    if (s.options.stats) {
        std::printf("stats: total %s\n", s.stats.total().describe().c_str());
    }
    // A failure recorded by createView or render gives exit code 1 even though the loop itself
    // ended in the ordinary way.
    return s.failure.empty() ? 0 : 1;
}

SDL_Window* SdlBackend::window() const {
    return hasView() ? state_->window->window() : nullptr;
}

std::string SdlBackend::rendererName() const {
    return hasView() ? state_->window->rendererName() : std::string();
}

bool SdlBackend::clipsOnGpu() const {
    return state_->renderer && state_->renderer->clipping().masksOnGpu();
}

const FrameStats& SdlBackend::stats() const {
    return state_->stats;
}

long SdlBackend::framesDrawn() const {
    return state_->framesDrawn;
}

const std::string& SdlBackend::failure() const {
    return state_->failure;
}

}  // namespace engine::sdl
