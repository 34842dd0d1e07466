#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/backends/headless/HeadlessAudio.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Event.h"
#include "engine/core/Types.h"

namespace engine {

class Application;
class Director;
class Node;
class Scene;

// The harness for tests and tools: a headless engine with a chosen frame size, stepped frame
// by frame. Creating one resets the Director and the audio engine, installs a recording audio
// backend and seeds the shared random generator with kRandomSeed; destroying it ends the
// scenes and resets them again, so tests do not leak into each other. One at a time per
// process.
//
//   engine::HeadlessApp app;             // 720 × 1280 frame, 1/60 s frames
//   app.runScene(MyScene::create());
//   app.tap({360, 640});
//   ASSERT_TRUE(app.stepUntil([&] { return done; }, 5.0f));
class HeadlessApp {
public:
    static constexpr std::uint32_t kRandomSeed = 5489;

    explicit HeadlessApp(Size frameSize = {720, 1280});
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    Director& director();
    HeadlessBackend& backend() { return *backend_; }
    HeadlessAudio& audio() { return *audio_; }

    // Calls the application's launch handler (answers its result).
    bool launch(Application& app);
    // Runs `scene` as the first scene, or replaces the running one at the next frame.
    void runScene(Scene* scene);
    Scene* scene() const;

    // ----- time
    float frameTime() const;
    void step(int frames = 1);
    // Steps whole frames until at least `seconds` have passed; answers the frames stepped.
    int advance(float seconds);
    // Steps until `done` answers true (checked before each frame) or `maxSeconds` of simulated
    // time have passed; answers whether it came true.
    bool stepUntil(const std::function<bool()>& done, float maxSeconds);

    // ----- input, in design coordinates (y up)
    void touchBegan(Vec2 at, int id = 0);
    void touchMoved(Vec2 to, int id = 0);
    void touchEnded(Vec2 at, int id = 0);
    void touchCancelled(Vec2 at, int id = 0);
    // Began and ended at one point, one frame apart.
    void tap(Vec2 at, int id = 0);
    // A tap on the centre of a node's content, wherever it is in the tree.
    void tap(const Node& node, int id = 0);
    static Vec2 centreOf(const Node& node);
    // Began at `from`, `moves` moves towards `to` one frame apart, ended at `to`.
    void drag(Vec2 from, Vec2 to, int moves = 4, int id = 0);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

    // ----- life cycle: pauses the Director and calls the application's handler (when an
    // application was launched), and the other way round.
    void enterBackground();
    void enterForeground();

    // ----- inspection
    // The first node with this name in the running scene (depth first), or null.
    Node* find(const std::string& name) const;
    template <class T>
    T* find(const std::string& name) const {
        return dynamic_cast<T*>(find(name));
    }
    // The running scene as an indented outline: one line per node with its type, name, tag,
    // z-order, position and visibility.
    std::string dumpTree() const;
    static std::string dumpTree(const Node* root);

private:
    std::unique_ptr<HeadlessBackend> backend_;
    HeadlessAudio* audio_ = nullptr;  // owned by the AudioEngine
    Application* app_ = nullptr;
};

}  // namespace engine
