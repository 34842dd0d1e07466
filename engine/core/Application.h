#pragma once

#include <string>

namespace engine {

// The pixel format the game asks of its rendering surface.
struct SurfaceAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisampling = 0;
};

// The life-cycle interface the platform calls. The game derives one object per process.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The object currently alive, or null.
    static Application* getInstance();

    // Called once the platform is ready: set up the view and run the first scene. Answering
    // false stops the program.
    virtual bool applicationDidFinishLaunching() = 0;
    // The application leaves the screen (home button, another app, minimised window).
    virtual void applicationDidEnterBackground() = 0;
    // And comes back.
    virtual void applicationWillEnterForeground() = 0;
    // Asked before the view is made.
    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
};

}  // namespace engine
