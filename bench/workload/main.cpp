// vellomar-engine-workload FRAMES: the engine's frame under a fixed load, with nothing drawn,
// for counting instructions per frame (valgrind), where wall time on a shared machine says
// little. 2,000 plain nodes in 40 parents of 50, each repeating a three-step sequence (move,
// scale, fade) whose length differs from its neighbours', so step boundaries are crossed
// somewhere in the tree every frame. The load is the same as a peer engine's counterpart
// program, so the two counts compare.
#include <cstdio>
#include <optional>
#include <string_view>

#include "app/CommandLineNumber.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

constexpr int kParents = 40;
constexpr int kChildrenPerParent = 50;
constexpr float kFrame = 1.0f / 60.0f;

void buildTree(Scene* scene) {
    for (int p = 0; p < kParents; ++p) {
        Node* parent = Node::create();
        scene->addChild(parent);
        for (int c = 0; c < kChildrenPerParent; ++c) {
            const int i = p * kChildrenPerParent + c;
            Node* node = Node::create();
            node->setPosition(14.0f * static_cast<float>(i), 30.0f * static_cast<float>(p));
            parent->addChild(node);
            const float d = 0.1f + 0.01f * static_cast<float>(i % 7);
            node->runAction(RepeatForever::create(Sequence::create(
                {MoveBy::create(d, {4, 0}), ScaleTo::create(d, 1.2f), FadeTo::create(d, 128)})));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<std::int64_t> frames =
        argc >= 2 ? vellomar::app::parseNumber(std::string_view(argv[argc - 1]), 0, 100000000)
                  : std::nullopt;
    if (!frames) {
        std::fprintf(stderr, "usage: vellomar-engine-workload FRAMES\n");
        return 2;
    }
    Director& director = *Director::getInstance();
    director.setBackend(nullptr);
    director.runWithScene(Scene::create());
    buildTree(director.getRunningScene());
    for (std::int64_t f = 0; f < *frames; ++f) {
        director.tick(kFrame);
    }
    // What the frames did, so a run can be checked at a glance (and no work is optimised away).
    const Node* first = director.getRunningScene()->getChildren().front()->getChildren().front();
    std::printf("%lld frames, %zu actions running, first node at x %.2f, scale %.3f, opacity %d\n",
                static_cast<long long>(*frames),
                director.getActionManager()->getNumberOfRunningActions(), first->getPositionX(),
                first->getScaleX(), int(first->getOpacity()));
    director.reset();
    AutoreleasePool::current().drain();
    return 0;
}
