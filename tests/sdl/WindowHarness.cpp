/*
 * Runs the SDL backend against a private X server and reads back what a scene drew as pixels. The
 * constructor sets the environment, resets the shared Director and opens the window; if a step
 * fails it leaves a reason and ready() stays false, so callers check that before shooting. shoot()
 * hands the scene to the Director, requests a screenshot, runs the frames and loads the PNG.
 */
#include "WindowHarness.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace vellomar::testing {

// Any failure returns an image whose width is still 0, which is what empty() tests.
Image Image::load(const std::string& path) {
    Image image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return image;
    }
    // RGBA32 fixes the byte order as r, g, b, a on any machine, which pixel() relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row, because a surface's pitch may be larger than its width * 4.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4, image.rgba.begin() + y * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

engine::Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Design y points up and image rows run down. In a 400 x 800 image, design (200, 250) is column
// 111 and row (1280 - 250) * 800 / 1280 = 643. Design y = 0 gives row 800, just outside, so
// pixel() answers transparent black.
engine::Color4B Image::atDesign(engine::Vec2 design) const {
    const int x = static_cast<int>(design.x * width / 720.0f);
    const int y = static_cast<int>((1280.0f - design.y) * height / 1280.0f);
    return pixel(x, y);
}

bool near(engine::Color4B a, engine::Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string describe(engine::Color4B c) {
    char text[48];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", c.r, c.g, c.b);
    return text;
}

XvfbServer& WindowHarness::server() {
    // One server for the whole test process; ctest runs every case in its own process.
    static XvfbServer server;
    return server;
}

WindowHarness::WindowHarness(const std::string& renderDriver) {
    if (!XvfbServer::available()) {
        why_ = "Xvfb is not installed (apt-get install xvfb)";
        return;
    }
    if (!server().running()) {
        why_ = server().error();
        return;
    }
    setenv("DISPLAY", server().display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (renderDriver.empty()) {
        // Clears a driver that an earlier harness in this process may have set.
        unsetenv("SDL_RENDER_DRIVER");
    } else {
        setenv("SDL_RENDER_DRIVER", renderDriver.c_str(), 1);
    }
    // Null outside a running test, so a harness must be created inside one.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    // Parameterised test names contain slashes, which would otherwise read as folders in the path.
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    screenshot_ = (std::filesystem::temp_directory_path() /
                   ("vellomar-sdl-" + std::to_string(getpid()) + "-" + name + ".png"))
                      .string();
    engine::Director::getInstance()->reset();
    engine::sdl::SdlBackendOptions options;
    options.exitAfterScreenshot = false;
    backend_ = std::make_unique<engine::sdl::SdlBackend>(options);
    engine::Director::getInstance()->setBackend(backend_.get());
    if (!backend_->createView("Vellomar", 400, 800, 1.0f)) {
        why_ = "no window: " + backend_->failure();
        return;
    }
    ready_ = true;
}

WindowHarness::~WindowHarness() {
    // The Director was given a bare pointer to the backend, so it is reset while the backend still
    // exists.
    engine::Director::getInstance()->reset();
    backend_.reset();
    engine::AudioEngine::getInstance()->reset();
    if (!screenshot_.empty()) {
        std::filesystem::remove(screenshot_);
    }
}

Image WindowHarness::shoot(engine::Scene* scene, int frames) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(scene);
    }
    // Without this, a shot that fails to be written would load the previous picture instead of an
    // empty image.
    std::filesystem::remove(screenshot_);
    backend_->requestScreenshot(screenshot_, frames);
    for (int i = 0; i < frames; ++i) {
        frame();
    }
    return Image::load(screenshot_);
}

}  // namespace vellomar::testing
