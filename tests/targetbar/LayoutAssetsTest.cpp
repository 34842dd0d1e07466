// The bar's layouts as the game sees them after its splash: every sprite in them finds its
// frame in the generated sheets, and every child the code looks up is there.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Sprite.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/content/Timeline.h"
#include "engine/core/FileSystem.h"
#include "game/flow/TargetBar.h"
#include "game/ui/TargetNode.h"
#include "support/LayoutFrames.h"

namespace bartest {
namespace {

// Loads the layout files behind the target bar and checks them without building a board or a bar.
// The fixture base receives the splash sheet list, so frames are looked up as they stand once
// those sheets are in. One test walks whole layouts for sprite frames, the other fetches children
// by name and, where it matters, by node type.
class LayoutAssets : public testsupport::LayoutFramesTest {
protected:
    LayoutAssets() : LayoutFramesTest(testsupport::kSplashSheets) {}
};

TEST_F(LayoutAssets, EverySpriteFindsItsFrame) {
    for (const char* file :
         {TargetBar::kLayoutFile, TargetNode::kLayoutFile, TargetBar::kStarEffectFile}) {
        engine::Node* root = engine::loadLayout(file);
        // Checked before the frames, because a root without children would let the frame check
        // pass having looked at nothing.
        ASSERT_GT(root->getChildrenCount(), 0u) << file << " is missing or broken";
        expectFramesFound(root, file);
    }
}

TEST_F(LayoutAssets, NamedChildrenHaveTheKindsTheCodeExpects) {
    engine::Node* bar = engine::loadLayout(TargetBar::kLayoutFile);
    // The typed lookups tie a name to a node type; FileNode_1 and item_tick are asked for by name
    // alone.
    EXPECT_NE(bar->findChildByName<engine::Label>("lbl_moveCount"), nullptr);
    EXPECT_NE(bar->findChildByName<engine::Label>("lbl_score"), nullptr);
    EXPECT_NE(bar->findChildByName("FileNode_1"), nullptr);
    for (const char* name : {"star1", "star2", "star3", "star_undone1", "star_undone2",
                             "star_undone3", "ore_bg_1", "ore_bg_2"}) {
        EXPECT_NE(bar->findChildByName<engine::Sprite>(name), nullptr) << name;
    }
    engine::Node* node = engine::loadLayout(TargetNode::kLayoutFile);
    EXPECT_NE(node->findChildByName<engine::Sprite>("targetCandy"), nullptr);
    EXPECT_NE(node->findChildByName<engine::Label>("lbl_count"), nullptr);
    EXPECT_NE(node->findChildByName("item_tick"), nullptr);
    engine::RefPtr<engine::Timeline> star = engine::loadTimeline(TargetBar::kStarEffectFile);
    // A timeline of zero length would be over as soon as it started.
    EXPECT_GT(star->getDuration(), 0) << "the star effect plays a timeline";
}

}  // namespace
}  // namespace bartest
