// One frame of the engine core under load: 2,000 nodes, each running a three-step sequence.
#include <benchmark/benchmark.h>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

constexpr int kNodes = 2000;

// Nodes in rows of 50 under 40 parents, like pieces under board layers. Each repeats a
// sequence of three steps (move, scale, fade) so that every frame crosses step boundaries
// somewhere in the tree.
void buildTree(Scene* scene, bool drawable) {
    for (int p = 0; p < kNodes / 50; ++p) {
        Node* layer = Node::create();
        scene->addChild(layer, p);
        for (int i = 0; i < 50; ++i) {
            Node* n =
                drawable ? LayerColor::create(Color4B(200, 100, 50, 255), 64, 64) : Node::create();
            n->setPosition(static_cast<float>(i * 14), static_cast<float>(p * 30));
            layer->addChild(n, i % 3);
            const float d = 0.1f + 0.01f * static_cast<float>(i % 7);
            n->runAction(RepeatForever::create(Sequence::create(
                {MoveBy::create(d, {4, 0}), ScaleTo::create(d, 1.2f), FadeTo::create(d, 128)})));
        }
    }
}

void runFrames(benchmark::State& state, bool drawable) {
    HeadlessApp app;
    app.backend().setKeepFrames(false);
    if (!drawable) {
        app.director().setBackend(nullptr);  // logic only: no visit
    }
    app.runScene(Scene::create());
    buildTree(app.scene(), drawable);
    app.step(2);
    for (auto _ : state) {
        app.step();
    }
    state.counters["nodes"] = kNodes;
}

void BM_Frame2000NodesSequences(benchmark::State& state) {
    runFrames(state, false);
}
void BM_Frame2000NodesSequencesWithDraw(benchmark::State& state) {
    runFrames(state, true);
}

BENCHMARK(BM_Frame2000NodesSequences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame2000NodesSequencesWithDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
