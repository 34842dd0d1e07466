// A bare board (no play scene around it) whose scene is replaced while its cascade still
// plays: the effects and score labels it was handed come back to the factory, none is lost.
#include <vector>

#include "TurnTestSupport.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/Label.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/base/EffectNode.h"
#include "game/candies/SpawnManager.h"

namespace {

using turntest::TurnTest;

class SceneReplaced : public TurnTest {
protected:
    // The fixture looks at its board after the test; the test keeps it alive past its scene.
    engine::RefPtr<Board> kept_;
};

void collect(engine::Node* node, std::vector<engine::RefPtr<engine::Node>>& out) {
    for (engine::Node* child : node->getChildren()) {
        if (dynamic_cast<EffectNode*>(child) || dynamic_cast<engine::Label*>(child)) {
            out.emplace_back(child);
        }
        collect(child, out);
    }
}

std::int32_t pooled(const SpawnManager& factory) {
    std::int32_t n = factory.pooledLabelCount();
    for (int kind = SpawnManager::kFirstPooledKind; kind <= SpawnManager::kLastPooledKind; ++kind) {
        n += factory.pooledEffectCount(kind);
    }
    return n;
}

TEST_F(SceneReplaced, MidCascadeEveryEffectAndLabelComesBack) {
    ASSERT_TRUE(build(R"(
        r  g  r  r  b
        y  r  b  y  g
        b  y  g  b  y
        g  b  y  g  p
    )")) << lastError();
    ASSERT_TRUE(drag(1, 1, Direction::Up));  // four reds in the top row
    // Until the blasts and their scores are on show.
    std::vector<engine::RefPtr<engine::Node>> shown;
    ASSERT_TRUE(app().stepUntil(
        [&] {
            shown.clear();
            collect(board(), shown);
            return shown.size() >= 4;
        },
        3.0f));
    SpawnManager& factory = *SpawnManager::getInstance();
    const std::int32_t before = pooled(factory);
    kept_ = board();

    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    step(2);

    // Each one is now either back in a pool (the pool's reference and ours) or freed but
    // for ours; none still holds a reference nobody will give back.
    std::int32_t returned = 0;
    for (const engine::RefPtr<engine::Node>& node : shown) {
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_LE(node->getReferenceCount(), 2u);
        returned += node->getReferenceCount() == 2 ? 1 : 0;
    }
    EXPECT_GT(returned, 0);
    EXPECT_EQ(pooled(factory), before + returned);
}

}  // namespace
