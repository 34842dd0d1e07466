#pragma once

#include <memory>
#include <string>

#include "engine/core/Backend.h"

struct EmscriptenVisibilityChangeEvent;

namespace engine::web {

struct WebBackendOptions {
    // The page's canvas (a CSS selector).
    std::string canvas = "#canvas";
    // The folder of the progress store, kept in the browser's IndexedDB.
    std::string storeDirectory = "/vellomar";
};

// The browser backend: WebGL on the page's canvas, the pointer and keys as touches and keys,
// the page being hidden and shown again as the application's background and foreground,
// sound through Web Audio, and the progress store's folder kept in IndexedDB.
//
// run() mounts the store's folder and returns at once; when the browser has read the saved
// progress back, it launches the application and starts the frame loop on the browser's
// animation frames. Every frame that is due passes exactly one animation interval to
// Director::tick (FramePacer), as on the desktop. The canvas keeps the shape of the view the
// application asks for ("Vellomar", 400 x 800 for the game), as large as the page allows;
// the design area is stretched to it and the drawing buffer has the canvas's device pixels.
// A lost WebGL context (the GPU reset, too many pages with WebGL) draws nothing until the
// browser restores it; then a new context and renderer take over and upload the textures
// again.
class WebBackend : public Backend {
public:
    explicit WebBackend(WebBackendOptions options = {});
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    bool createView(const std::string& title, int width, int height, float zoom) override;
    bool hasView() const override;
    Size frameSize() const override;
    void render(const RenderQueue& queue) override;
    void prepareTexture(Texture& texture) override;
    int run(Application& app) override;

    // Frames drawn so far.
    long framesDrawn() const;
    // The average time of the frames' own work (input, tick, drawing commands) since the
    // last call, in milliseconds.
    double takeAverageWorkMilliseconds();

    // For the page's glue: the store's folder has been read (ok: from IndexedDB).
    void storeLoaded(bool ok);

private:
    struct State;
    static int animationFrame(double milliseconds, void* self);
    static int contextLost(int type, const void* event, void* self);
    static int contextRestored(int type, const void* event, void* self);
    bool makeContext();
    static int visibilityChanged(int type, const EmscriptenVisibilityChangeEvent* event,
                                 void* self);
    bool frame(double seconds);
    void launch();
    void fitDrawingBuffer();

    std::unique_ptr<State> state_;
};

}  // namespace engine::web
