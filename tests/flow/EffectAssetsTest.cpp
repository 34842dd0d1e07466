#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/LayoutLoader.h"
#include "engine/content/ParticleSystem.h"
#include "engine/content/Sprite.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/content/Timeline.h"
#include "engine/core/FileSystem.h"
#include "game/base/EffectNode.h"
#include "support/LayoutFrames.h"
#include "tests/flow/FlowFixture.h"

namespace {

// The committed effect layouts, built from the asset folders with the generated sheets
// loaded, as the game sees them after its splash.
class EffectAssetsTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        if (!testsupport::loadSheets(testsupport::kSplashSheets, "effect")) {
            GTEST_SKIP() << "the sprite sheets of this build tree have not been drawn";
        }
    }
    void TearDown() override {
        testsupport::unloadSheets();
        FlowTest::TearDown();
    }

    static void forEachNode(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
        visit(node);
        for (engine::Node* child : node->getChildren()) {
            forEachNode(child, visit);
        }
    }

    static std::vector<int> kindsWithLayouts() {
        std::vector<int> kinds;
        for (int kind = 1; kind < EffectNode::kKindCount; ++kind) {
            if (!EffectNode::layoutFile(kind).empty()) {
                kinds.push_back(kind);
            }
        }
        return kinds;
    }

    // What remains visible of a tree: sprites that are shown and not transparent, and live
    // particles.
    static int visibleParts(engine::Node* root) {
        int parts = 0;
        forEachNode(root, [&](engine::Node* n) {
            bool shown = true;
            for (engine::Node* p = n; p && p != root->getParent(); p = p->getParent()) {
                shown = shown && p->isVisible();
            }
            if (!shown) {
                return;
            }
            if (auto* sprite = dynamic_cast<engine::Sprite*>(n)) {
                parts += sprite->getSpriteFrame() && sprite->getDisplayedOpacity() > 0 ? 1 : 0;
            } else if (auto* emitter = dynamic_cast<engine::ParticleSystem*>(n)) {
                parts += static_cast<int>(emitter->getParticleCount());
            }
        });
        return parts;
    }
};

TEST_F(EffectAssetsTest, EveryKindHasAWellFormedLayoutWithArt) {
    for (int kind : kindsWithLayouts()) {
        const std::string file = EffectNode::layoutFile(kind);
        SCOPED_TRACE(std::to_string(kind) + " " + file);
        ASSERT_TRUE(engine::FileSystem::instance().exists(file)) << "missing";
        EffectNode* effect = EffectNode::create();
        effect->initWithKind(kind);
        ASSERT_NE(effect->getRootNode(), nullptr);
        // A broken file builds an empty root.
        ASSERT_GT(effect->getRootNode()->getChildrenCount(), 0u) << "broken";
        EXPECT_GT(effect->getTimeline()->getDuration(), 0);

        int sprites = 0;
        int emitters = 0;
        forEachNode(effect->getRootNode(), [&](engine::Node* n) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(n)) {
                ++sprites;
                EXPECT_NE(sprite->getSpriteFrame(), nullptr)
                    << n->getName() << ": frame " << sprite->getSpriteFrameName();
            } else if (auto* emitter = dynamic_cast<engine::ParticleSystem*>(n)) {
                ++emitters;
                EXPECT_GT(emitter->getConfig().maxParticles, 0) << n->getName();
                EXPECT_NE(emitter->getTexture(), nullptr) << n->getName();
            }
        });
        EXPECT_GT(sprites + emitters, 0) << "nothing to see";
    }
}

TEST_F(EffectAssetsTest, PartsTheCodeLooksUpArePresent) {
    // The paws and makers show their piece on "sprite".
    for (int kind = EffectNode::kFirstPawKind; kind <= EffectNode::kLastMakerKind; ++kind) {
        if (!EffectNode::spriteFrameFor(kind)) {
            continue;
        }
        EffectNode* effect = EffectNode::create();
        effect->initWithKind(kind);
        ASSERT_NE(effect->getSprite(), nullptr) << kind;
        EXPECT_EQ(effect->getSprite()->getSpriteFrameName(), EffectNode::spriteFrameFor(kind));
        EXPECT_NE(effect->getSprite()->getSpriteFrame(), nullptr) << kind;
    }
    // The effects whose background particles get a colour or fly freely have them.
    for (int kind : {13, 17, 29, 30, 31, 32, 33, 34, 35, 40, 49, 68}) {
        EffectNode* effect = EffectNode::create();
        effect->initWithKind(kind);
        EXPECT_NE(effect->getParticleBg(), nullptr) << kind;
    }
    EffectNode* coin = EffectNode::create();
    coin->initWithKind(68);
    EXPECT_NE(coin->getParticle1(), nullptr);
}

TEST_F(EffectAssetsTest, LoopingKindsRunOnWithoutEnding) {
    for (int kind : {22, 29, 35, 49, 73, 80}) {
        EffectNode* effect = EffectNode::create();
        effect->initWithKind(kind);
        effect->setLoop(kind >= 72);  // the pool loops the beams and the flash
        node_->addChild(effect);
        effect->showEffect();
        app_->advance(3.0f);
        EXPECT_TRUE(effect->getTimeline()->isPlaying()) << kind;
        EXPECT_GT(visibleParts(effect->getRootNode()), 0) << kind;
    }
}

TEST_F(EffectAssetsTest, OneShotEffectsLeaveNothingVisibleWhenTheirShowEnds) {
    // The explosion effects of the pieces are shown for 1 to 2 s; most others for 1 s.
    // Flights end when they arrive, the bonus circle when its user says, the animation sprites
    // (86..94, 44/88) are removed by their users, the win dialog's stars (16) stay until the
    // dialog goes, and the seed's look (61) stays as long as the seed.
    const std::set<int> endedByTheirUser = {13, 16, 48, 61, 68, 82, 44, 88,
                                            86, 87, 89, 90, 91, 92, 93, 94};
    for (int kind : kindsWithLayouts()) {
        if (EffectNode::loopsByKind(kind) || endedByTheirUser.count(kind) ||
            (kind >= 73 && kind <= 80)) {
            continue;
        }
        EffectNode* effect = EffectNode::create();
        effect->initWithKind(kind);
        node_->addChild(effect);
        effect->showEffect();
        app_->step();
        EXPECT_GT(visibleParts(effect->getRootNode()), 0) << kind;
        // Most are shown for 1 s; the level-map sparkle (67) and the big blasts for 2 s.
        app_->advance(kind == 62 || kind == 51 || kind == 67 ? 2.0f : 1.0f);
        EXPECT_EQ(visibleParts(effect->getRootNode()), 0)
            << kind << " " << EffectNode::layoutFile(kind);
        effect->removeFromParent();
    }
}

TEST_F(EffectAssetsTest, ThePooledKindsAreCheapToBuild) {
    // The pool keeps hundreds of these; each stays a handful of nodes.
    for (int kind : {1, 25, 26, 27, 28, 73, 74, 75, 76, 77, 78, 79, 80}) {
        EffectNode* effect = EffectNode::create();
        effect->initWithKind(kind);
        int nodes = 0;
        forEachNode(effect->getRootNode(), [&](engine::Node*) { ++nodes; });
        EXPECT_LE(nodes, 5) << kind;
    }
}

}  // namespace
