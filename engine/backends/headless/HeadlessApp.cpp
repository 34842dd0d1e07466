/*
 * Drives the engine's shared Director and AudioEngine without a window, with the caller deciding
 * when each frame happens. Time advances only through step(), which ticks the Director by its own
 * animation interval; the longer waits, taps and drags are built on it. Input goes straight to the
 * Director's event dispatcher, and scene lookups start from its running scene, so the harness
 * itself keeps little beyond the backend and the launched application. The constructor resets both
 * shared objects before installing its backends, and the destructor resets them again.
 */
#include "engine/backends/headless/HeadlessApp.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace engine {

HeadlessApp::HeadlessApp(Size frameSize) : backend_(std::make_unique<HeadlessBackend>(frameSize)) {
    Director* d = Director::getInstance();
    d->reset();
    d->setFrameSize(frameSize.width, frameSize.height);
    d->setBackend(backend_.get());
    auto audio = std::make_unique<HeadlessAudio>();
    // The plain pointer is taken before the move below hands ownership to the AudioEngine; it is
    // valid only as long as the engine keeps that backend.
    audio_ = audio.get();
    AudioEngine::getInstance()->reset();
    AudioEngine::getInstance()->setBackend(std::move(audio));
    // Every harness starts from the same random state, so a test does not depend on the ones
    // that ran before it.
    seedRandom(kRandomSeed);
}

HeadlessApp::~HeadlessApp() {
    // The destructor's body runs before members are destroyed, so backend_ still exists while the
    // Director resets.
    Director::getInstance()->reset();
    AudioEngine::getInstance()->reset();
}

Director& HeadlessApp::director() {
    return *Director::getInstance();
}

bool HeadlessApp::launch(Application& app) {
    // Kept without ownership and whatever the launch answers, so the application must outlive
    // later enterBackground() and enterForeground() calls.
    app_ = &app;
    return app.applicationDidFinishLaunching();
}

void HeadlessApp::runScene(Scene* scene) {
    director().runWithScene(scene);
}

Scene* HeadlessApp::scene() const {
    return Director::getInstance()->getRunningScene();
}

// ----- time

float HeadlessApp::frameTime() const {
    return Director::getInstance()->getAnimationInterval();
}

void HeadlessApp::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        director().tick(frameTime());
    }
}

int HeadlessApp::advance(float seconds) {
    // The small subtraction stops a quotient just above a whole number from costing an extra
    // frame: at 1/60 s, 0.85 s gives 51 frames, not 52. Zero seconds gives 0 frames.
    const int frames = static_cast<int>(std::ceil(seconds / frameTime() - 1e-4));
    step(frames);
    return frames;
}

bool HeadlessApp::stepUntil(const std::function<bool()>& done, float maxSeconds) {
    double spent = 0;
    while (!done()) {
        // Checked after `done`, so the state left by the last frame still counts, and a limit of 0
        // asks once without stepping. The tolerance absorbs rounding in the summed frame times.
        if (spent + 1e-6 >= maxSeconds) {
            return false;
        }
        step();
        spent += frameTime();
    }
    return true;
}

// ----- input

void HeadlessApp::touchBegan(Vec2 at, int id) {
    director().getEventDispatcher()->dispatchTouch(TouchPhase::Began, id, at);
}
void HeadlessApp::touchMoved(Vec2 to, int id) {
    director().getEventDispatcher()->dispatchTouch(TouchPhase::Moved, id, to);
}
void HeadlessApp::touchEnded(Vec2 at, int id) {
    director().getEventDispatcher()->dispatchTouch(TouchPhase::Ended, id, at);
}
void HeadlessApp::touchCancelled(Vec2 at, int id) {
    director().getEventDispatcher()->dispatchTouch(TouchPhase::Cancelled, id, at);
}

void HeadlessApp::tap(Vec2 at, int id) {
    touchBegan(at, id);
    // The frame between the two lets the tree update while the touch is down. None follows the
    // end, so a caller who waits for later effects must step again.
    step();
    touchEnded(at, id);
}

Vec2 HeadlessApp::centreOf(const Node& node) {
    const Size s = node.getContentSize();
    // The centre is taken in the node's own space, then converted: a 64 x 64 node starts from (32,
    // 32).
    return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

void HeadlessApp::tap(const Node& node, int id) {
    tap(centreOf(node), id);
}

void HeadlessApp::drag(Vec2 from, Vec2 to, int moves, int id) {
    touchBegan(from, id);
    for (int i = 1; i <= moves; ++i) {
        step();
        // Four moves from x 0 to x 100 touch 25, 50, 75 and 100, so the last is exactly at `to`.
        // With the frame before the end that makes five frames; with `moves` at 0 only that one
        // remains.
        touchMoved(from + (to - from) * (static_cast<float>(i) / moves), id);
    }
    step();
    touchEnded(to, id);
}

void HeadlessApp::keyPressed(KeyCode key) {
    director().getEventDispatcher()->dispatchKey(key, true);
}

void HeadlessApp::keyReleased(KeyCode key) {
    director().getEventDispatcher()->dispatchKey(key, false);
}

// ----- life cycle

void HeadlessApp::enterBackground() {
    // Once an application has been launched only its handler runs, and pausing is left to it; the
    // Director is paused directly only without one.
    if (app_) {
        app_->applicationDidEnterBackground();
    } else {
        director().pause();
    }
}

void HeadlessApp::enterForeground() {
    if (app_) {
        app_->applicationWillEnterForeground();
    } else {
        director().resume();
    }
}

// ----- inspection

Node* HeadlessApp::find(const std::string& name) const {
    const Scene* s = scene();
    if (!s) {
        return nullptr;
    }
    // The scene's own name is tried first, so a scene wins over a descendant of the same name.
    if (s->getName() == name) {
        return const_cast<Scene*>(s);
    }
    return s->findChildByName(name);
}

namespace {
std::string typeName(const Node& node) {
    int status = 0;
    // Given no buffer, the call allocates the result with malloc, hence the free() below. On
    // failure it answers null, which free() accepts, and the raw type name is used instead.
    char* demangled = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(node).name();
    std::free(demangled);
    // Engine types read better without their namespace.
    if (name.rfind("engine::", 0) == 0) {
        // Eight is the length of the prefix, so engine::Layer becomes Layer.
        name = name.substr(8);
    }
    return name;
}

void dumpNode(const Node& node, int depth, std::string& out) {
    char line[256];
    const Vec2 p = node.getPosition();
    // The empty string padded to `depth * 2` makes the indent. snprintf cuts anything beyond 255
    // characters; the node's name is appended to the string separately, so its length has no such
    // limit.
    std::snprintf(line, sizeof line, "%*s%s", depth * 2, "", typeName(node).c_str());
    out += line;
    if (!node.getName().empty()) {
        out += " \"" + node.getName() + "\"";
    }
    if (node.getTag() != Node::kInvalidTag) {
        out += " tag=" + std::to_string(node.getTag());
    }
    std::snprintf(line, sizeof line, " z=%d pos=(%g, %g)%s\n", node.getLocalZOrder(), p.x, p.y,
                  node.isVisible() ? "" : " hidden");
    out += line;
    for (const Node* child : node.getChildren()) {
        dumpNode(*child, depth + 1, out);
    }
}
}  // namespace

std::string HeadlessApp::dumpTree(const Node* root) {
    std::string out;
    // A null root, such as when no scene is running, gives an empty string.
    if (root) {
        dumpNode(*root, 0, out);
    }
    return out;
}

std::string HeadlessApp::dumpTree() const {
    return dumpTree(scene());
}

}  // namespace engine
