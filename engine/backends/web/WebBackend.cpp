#include "engine/backends/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>

#include "engine/backends/web/BrowserCalls.h"
#include "engine/backends/web/FramePacer.h"
#include "engine/backends/web/GlRenderer.h"
#include "engine/backends/web/WebAudio.h"
#include "engine/backends/web/WebInput.h"
#include "engine/core/Application.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Scene.h"

namespace engine::web {

namespace {

// The backend that waits for the store's folder, and the one drawing; the page has one.
WebBackend* waiting = nullptr;
WebBackend* drawing = nullptr;

}  // namespace

struct WebBackend::State {
    WebBackendOptions options;
    Application* app = nullptr;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<WebInput> input;
    FramePacer pacer{1.0 / 60};
    int pixelWidth = 1;
    int pixelHeight = 1;
    long framesDrawn = 0;
    bool hidden = false;
    bool contextLost = false;
    // The time frames took in the page's own code (input, tick, drawing commands), since
    // the last time someone asked.
    double workMilliseconds = 0;
    long workFrames = 0;
};

WebBackend::WebBackend(WebBackendOptions options) : state_(std::make_unique<State>()) {
    state_->options = std::move(options);
    AudioEngine::getInstance()->setBackend(std::make_unique<WebAudio>());
}

WebBackend::~WebBackend() {
    if (waiting == this) {
        waiting = nullptr;
    }
    if (drawing == this) {
        drawing = nullptr;
    }
    if (Director::getInstance()->getBackend() == this) {
        Director::getInstance()->setBackend(nullptr);
    }
    AudioEngine::getInstance()->setBackend(nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
    emscripten_set_webglcontextlost_callback(state_->options.canvas.c_str(), nullptr, true,
                                             nullptr);
    emscripten_set_webglcontextrestored_callback(state_->options.canvas.c_str(), nullptr, true,
                                                 nullptr);
    state_->input.reset();
    state_->renderer.reset();
    if (state_->context != 0) {
        emscripten_webgl_destroy_context(state_->context);
    }
}

bool WebBackend::createView(const std::string& title, int width, int height, float zoom) {
    State& s = *state_;
    if (hasView()) {
        return true;
    }
    const char* canvas = s.options.canvas.c_str();
    if (!makeContext()) {
        return false;
    }
    emscripten_set_webglcontextlost_callback(canvas, this, true, &WebBackend::contextLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, true, &WebBackend::contextRestored);
    const float scale = zoom > 0 ? zoom : 1.0f;
    vellomar_web_set_title(title.c_str());
    vellomar_web_fit_canvas(canvas, static_cast<int>(std::lround(width * scale)),
                            static_cast<int>(std::lround(height * scale)));
    s.input = std::make_unique<WebInput>(s.options.canvas);
    emscripten_set_visibilitychange_callback(this, true, &WebBackend::visibilityChanged);
    fitDrawingBuffer();
    return true;
}

bool WebBackend::makeContext() {
    State& s = *state_;
    const char* canvas = s.options.canvas.c_str();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // An opaque canvas with a stencil for the clipping; the game draws its own edges.
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = true;
    attributes.antialias = false;
    attributes.majorVersion = 1;
    s.context = emscripten_webgl_create_context(canvas, &attributes);
    if (s.context <= 0 ||
        emscripten_webgl_make_context_current(s.context) != EMSCRIPTEN_RESULT_SUCCESS) {
        std::fprintf(stderr, "vellomar: WebGL is not available on %s\n", canvas);
        s.context = 0;
        return false;
    }
    s.renderer = std::make_unique<GlRenderer>();
    return s.renderer->ok();
}

int WebBackend::contextLost(int type, const void* event, void* self) {
    (void)type;
    (void)event;
    static_cast<WebBackend*>(self)->state_->contextLost = true;
    // Asking for the context back: the browser restores it when it can.
    return EM_TRUE;
}

int WebBackend::contextRestored(int type, const void* event, void* self) {
    (void)type;
    (void)event;
    State& s = *static_cast<WebBackend*>(self)->state_;
    // The context is the same, but every GL object went with its loss. A new renderer has a
    // new texture store, whose generation makes every texture upload again when it is next
    // drawn (labels from their pixels, images from their files).
    s.renderer.reset();
    emscripten_webgl_make_context_current(s.context);
    s.renderer = std::make_unique<GlRenderer>();
    s.contextLost = !s.renderer->ok();
    return EM_TRUE;
}

bool WebBackend::hasView() const {
    return state_->renderer != nullptr && state_->renderer->ok();
}

Size WebBackend::frameSize() const {
    if (!hasView()) {
        return {};
    }
    return {static_cast<float>(state_->pixelWidth), static_cast<float>(state_->pixelHeight)};
}

void WebBackend::fitDrawingBuffer() {
    State& s = *state_;
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(s.options.canvas.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    if (width != s.pixelWidth || height != s.pixelHeight) {
        emscripten_set_canvas_element_size(s.options.canvas.c_str(), width, height);
        s.pixelWidth = width;
        s.pixelHeight = height;
    }
    Director::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

void WebBackend::prepareTexture(Texture& texture) {
    if (hasView() && !state_->contextLost) {
        state_->renderer->textures().textureFor(texture);
    }
}

void WebBackend::render(const RenderQueue& queue) {
    State& s = *state_;
    if (!hasView() || s.contextLost) {
        return;
    }
    s.renderer->draw(queue, s.pixelWidth, s.pixelHeight,
                     Director::getInstance()->getDesignResolutionSize());
    ++s.framesDrawn;
}

long WebBackend::framesDrawn() const {
    return state_->framesDrawn;
}

double WebBackend::takeAverageWorkMilliseconds() {
    State& s = *state_;
    const double average = s.workFrames > 0 ? s.workMilliseconds / s.workFrames : 0.0;
    s.workMilliseconds = 0;
    s.workFrames = 0;
    return average;
}

int WebBackend::run(Application& app) {
    State& s = *state_;
    s.app = &app;
    Director::getInstance()->setBackend(this);
    KeyValueStore* store = KeyValueStore::getInstance();
    store->setDirectory(s.options.storeDirectory);
    store->setFlushListener([](const std::string&) { vellomar_web_store_persist(); });
    waiting = this;
    vellomar_web_store_mount(s.options.storeDirectory.c_str());
    return 0;
}

void WebBackend::storeLoaded(bool ok) {
    if (!ok) {
        std::fprintf(stderr, "vellomar: progress is kept only until the page is closed\n");
    }
    // Whatever was read before the folder was filled is read again from the files.
    KeyValueStore::getInstance()->reload();
    launch();
}

void WebBackend::launch() {
    State& s = *state_;
    if (!s.app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "vellomar: the application did not start\n");
        vellomar_web_show_problem(hasView() ? "The game could not start."
                                            : "The game needs WebGL, which this browser does not "
                                              "offer here.");
        return;
    }
    if (!hasView() && !createView("Vellomar", 400, 800, 1.0f)) {
        vellomar_web_show_problem("The game needs WebGL, which this browser does not offer here.");
        return;
    }
    s.pacer.setInterval(Director::getInstance()->getAnimationInterval());
    drawing = this;
    emscripten_request_animation_frame_loop(&WebBackend::animationFrame, this);
}

int WebBackend::animationFrame(double milliseconds, void* self) {
    return static_cast<WebBackend*>(self)->frame(milliseconds / 1000.0) ? EM_TRUE : EM_FALSE;
}

bool WebBackend::frame(double seconds) {
    State& s = *state_;
    Director* director = Director::getInstance();
    if (!s.pacer.due(seconds)) {
        return true;
    }
    const double start = emscripten_get_now();
    fitDrawingBuffer();
    s.input->dispatchPending();
    director->tick(director->getAnimationInterval());
    s.workMilliseconds += emscripten_get_now() - start;
    ++s.workFrames;
    return director->getRunningScene() != nullptr;
}

int WebBackend::visibilityChanged(int type, const EmscriptenVisibilityChangeEvent* event,
                                  void* self) {
    (void)type;
    auto& backend = *static_cast<WebBackend*>(self);
    State& s = *backend.state_;
    const bool hidden = event->hidden != 0;
    if (hidden == s.hidden || s.app == nullptr) {
        return 0;
    }
    s.hidden = hidden;
    // The browser stops the animation frames of a hidden page, so the application hears it
    // now rather than at the next frame.
    if (hidden) {
        s.input->cancelTouches();
        s.input->dispatchPending();
        s.app->applicationDidEnterBackground();
    } else {
        s.app->applicationWillEnterForeground();
    }
    return 0;
}

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void vellomar_web_store_loaded(int ok) {
    if (engine::web::waiting != nullptr) {
        engine::web::WebBackend* backend = engine::web::waiting;
        engine::web::waiting = nullptr;
        backend->storeLoaded(ok != 0);
    }
}

// Frames drawn so far, for the page's tests and for measuring the frame rate.
extern "C" EMSCRIPTEN_KEEPALIVE double vellomar_web_frames_drawn() {
    return engine::web::drawing != nullptr
               ? static_cast<double>(engine::web::drawing->framesDrawn())
               : 0.0;
}

// The average time of the page's own work per frame since the last call, in milliseconds.
// The browser rasterises the WebGL commands afterwards, elsewhere, so this is the headroom
// of the game's code, not of the drawing.
extern "C" EMSCRIPTEN_KEEPALIVE double vellomar_web_frame_work_ms() {
    return engine::web::drawing != nullptr ? engine::web::drawing->takeAverageWorkMilliseconds()
                                           : 0.0;
}
