#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "XvfbServer.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Types.h"

namespace engine {
class Scene;
}

namespace vellomar::testing {

// A PNG read back into memory: what the window showed.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    static Image load(const std::string& path);
    bool empty() const { return width == 0; }
    engine::Color4B pixel(int x, int y) const;
    // The pixel under a design point, for a 720 x 1280 design area stretched to the image.
    engine::Color4B atDesign(engine::Vec2 design) const;
};

// Whether two colours agree within `tolerance` per channel (filtering and blending round).
bool near(engine::Color4B a, engine::Color4B b, int tolerance = 4);
std::string describe(engine::Color4B c);

// An application that records its life cycle, for driving the backend from a test.
class RecordingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int backgrounds = 0;
    int foregrounds = 0;
};

// The desktop backend on a private X server, with a 400 x 800 window and dummy audio. One
// per test; SDL_RENDER_DRIVER picks the renderer when `renderDriver` is not empty.
class WindowHarness {
public:
    explicit WindowHarness(const std::string& renderDriver = {});
    ~WindowHarness();

    // False (with a reason) when there is no X server to use.
    bool ready() const { return ready_; }
    const std::string& why() const { return why_; }

    engine::sdl::SdlBackend& backend() { return *backend_; }
    RecordingApp& app() { return app_; }

    // Runs `scene` and answers the screenshot of its `frames`-th frame.
    Image shoot(engine::Scene* scene, int frames = 1);
    // Runs one frame; answers what runFrame answers.
    bool frame() { return backend_->runFrame(app_); }
    std::string screenshotPath() const { return screenshot_; }

    static XvfbServer& server();

private:
    bool ready_ = false;
    std::string why_;
    std::string screenshot_;
    RecordingApp app_;
    std::unique_ptr<engine::sdl::SdlBackend> backend_;
};

}  // namespace vellomar::testing
