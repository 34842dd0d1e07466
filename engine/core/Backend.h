#pragma once

#include <string>

#include "engine/core/RenderQueue.h"
#include "engine/core/Types.h"

namespace engine {

class Application;
class Texture;

// What a platform provides to run the engine: a view (window or offscreen), the frame loop,
// drawing, input and the audio implementation. The headless backend is the reference; the
// desktop one opens a window.
//
// A backend's run() typically: sets itself on the Director, calls the application's launch
// handler, then every frame polls input (feeding EventDispatcher::dispatchTouch/dispatchKey in
// design coordinates and the Application's background/foreground handlers), calls
// Director::tick(interval) (which hands the frame's RenderQueue to render()), and paces to the
// animation interval. It returns when the Director has no scene left or the window closes.
class Backend {
public:
    virtual ~Backend() = default;

    // Creates the view when there is none yet (a desktop window; headless: remembers the size).
    virtual bool createView(const std::string& title, int width, int height, float zoom) = 0;
    virtual bool hasView() const = 0;
    // The view's size in pixels.
    virtual Size frameSize() const = 0;

    // Draws one frame's commands. Called by Director::tick.
    virtual void render(const RenderQueue& queue) = 0;
    // Makes a texture drawable (upload its pixels, set its backend slot). The default needs
    // nothing.
    virtual void prepareTexture(Texture& texture) { (void)texture; }

    // The whole program loop; answers the process exit code.
    virtual int run(Application& app) = 0;
};

}  // namespace engine
