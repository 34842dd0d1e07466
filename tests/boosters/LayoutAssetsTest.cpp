// The booster bar's layouts as the game sees them after its splash: every sprite in them
// and every picture the bar shows finds its frame in the generated sheets, and every child
// the code looks up is there with the kind it expects.

#include <gtest/gtest.h>

#include <string>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/CheckBox.h"
#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Sprite.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/content/Timeline.h"
#include "engine/core/FileSystem.h"
#include "game/flow/BoosterBar.h"
#include "game/ui/BoosterNode.h"
#include "support/LayoutFrames.h"

namespace boostertest {
namespace {

using BoosterLayouts = testsupport::LayoutFramesTest;

TEST_F(BoosterLayouts, EverySpriteAndPictureFindsItsFrame) {
    for (const char* file : {BoosterBar::kLayoutFile, BoosterNode::kLayoutFile,
                             BoosterBar::kIndicatorFile, BoosterBar::kSelectionEffectFile}) {
        engine::Node* root = engine::loadLayout(file);
        // The frame check walks what hangs below the root, so a layout that came back empty would
        // give it nothing to complain about. Stopping here keeps such a file from passing.
        ASSERT_GT(root->getChildrenCount(), 0u) << file << " is missing or broken";
        expectFramesFound(root, file);
    }
    // This list and the indicator list below differ on purpose of coverage: the booster node must
    // have a picture for None as well, while Bomb is asked for only as an indicator.
    for (BoosterType type :
         {BoosterType::None, BoosterType::Fly, BoosterType::HV, BoosterType::Rubic}) {
        EXPECT_TRUE(hasFrame(BoosterNode::boosterSprite(type))) << int(type);
    }
    for (BoosterType type :
         {BoosterType::Fly, BoosterType::HV, BoosterType::Rubic, BoosterType::Bomb}) {
        EXPECT_TRUE(hasFrame(BoosterBar::indicatorSprite(type))) << int(type);
    }
    // Each name is completed to a full frame name, so "booster_slot" is looked up as
    // "image/plist/game_ui/booster_slot.png". The names are spelled out here, not taken from a
    // constant, so renaming a picture means changing this list too.
    for (const char* slot : {"booster_slot", "booster_slot_selected", "booster_slot_disabled"}) {
        EXPECT_TRUE(hasFrame(std::string("image/plist/game_ui/") + slot + ".png")) << slot;
    }
}

TEST_F(BoosterLayouts, NamedChildrenHaveTheKindsTheCodeExpects) {
    engine::Node* bar = engine::loadLayout(BoosterBar::kLayoutFile);
    // These four are looked up without a kind, so a node of any type will do. The lookups that
    // name a type also pin down what the child is.
    for (const char* name : {"booster1", "booster2", "booster3", "Node_1"}) {
        EXPECT_NE(bar->findChildByName(name), nullptr) << name;
    }
    EXPECT_NE(bar->findChildByName<engine::Sprite>("btn_setting"), nullptr);
    EXPECT_NE(bar->findChildByName<engine::Label>("txt_level"), nullptr);

    engine::Node* node = engine::loadLayout(BoosterNode::kLayoutFile);
    auto* box = node->findChildByName<engine::CheckBox>("chkBox");
    // The checks below search from the box, so a missing box has to end the test before it is
    // dereferenced. They also fix that the picture, the count and the plus sign are found under
    // the check box.
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->findChildByName<engine::Sprite>("centerCandy"), nullptr);
    EXPECT_NE(box->findChildByName("icon_countBack"), nullptr);
    EXPECT_NE(box->findChildByName("icon_plus"), nullptr);
    EXPECT_NE(box->findChildByName<engine::Label>("lbl_count"), nullptr);

    engine::Node* indicator = engine::loadLayout(BoosterBar::kIndicatorFile);
    EXPECT_NE(indicator->findChildByName<engine::Sprite>("sprite"), nullptr);
    EXPECT_NE(indicator->findChildByName<engine::Label>("lbl"), nullptr);

    engine::RefPtr<engine::Timeline> glow = engine::loadTimeline(BoosterBar::kSelectionEffectFile);
    EXPECT_GT(glow->getDuration(), 0) << "the selection effect plays a timeline";
}

}  // namespace
}  // namespace boostertest
