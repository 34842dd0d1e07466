/*
 * Builds node trees from layout files and checks them against the values written in those files. A
 * layout is parsed once into a cached prototype, and each load makes a fresh tree from it, so the
 * tests look at both stages: parsing, writing and error messages on the prototype, and properties,
 * child lookup, list stacking and timelines on the built nodes. Further tests cover missing files,
 * preloading and a layout that nests itself. The loader and the file system are shared instances,
 * which is why preloading can be tested by deleting files between two calls.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ContentFixture.h"
#include "engine/content/Button.h"
#include "engine/content/CheckBox.h"
#include "engine/content/ImageView.h"
#include "engine/content/Label.h"
#include "engine/content/ListView.h"
#include "engine/content/LoadingBar.h"
#include "engine/content/ParticleSystem.h"
#include "engine/content/ScrollView.h"
#include "engine/content/Sprite.h"
#include "engine/core/Layer.h"

namespace {

using content_test::ContentTest;
using engine::LayoutLoader;
using engine::Node;

class LayoutTest : public ContentTest {
protected:
    // The base set-up has to come first, since it prepares the environment the sheet is loaded
    // into; the layouts' sprites take their frames from that sheet.
    void SetUp() override {
        ContentTest::SetUp();
        loadTestSheet();
    }
};

TEST_F(LayoutTest, EveryNodeKindIsBuiltWithItsProperties) {
    Node* root = engine::loadLayout("layout/every_kind.csb");
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), engine::Size(720, 1280));

    auto* mask = root->getChildByName<engine::LayerColor>("mask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getOpacity(), 120);
    EXPECT_EQ(mask->getLocalZOrder(), -5);
    EXPECT_EQ(mask->getColor(), engine::Color3B(0, 0, 0));

    auto* ui = root->getChildByName<engine::Panel>("ui");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getContentSize(), engine::Size(600, 800));
    EXPECT_EQ(ui->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(ui->isClippingEnabled());
    EXPECT_EQ(ui->getBackgroundColor(), engine::Color4B(20, 30, 40, 200));

    auto* icon = ui->getChildByName<engine::Sprite>("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTag(), 7);
    EXPECT_EQ(icon->getPosition(), engine::Vec2(100, 700));
    EXPECT_FLOAT_EQ(icon->getScaleX(), 2);
    EXPECT_FLOAT_EQ(icon->getScaleY(), 3);
    EXPECT_FLOAT_EQ(icon->getRotation(), 15);
    EXPECT_EQ(icon->getOpacity(), 200);
    EXPECT_EQ(icon->getColor(), engine::Color3B(255, 128, 0));
    // The content size is the size before scaling: with scales of 2 and 3 it still reads 50 x 40,
    // not 100 x 120.
    EXPECT_EQ(icon->getContentSize(), engine::Size(50, 40));

    auto* label = ui->getChildByName<engine::Label>("lbl_level");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "level 12");
    EXPECT_EQ(label->getTextColor(), engine::Color4B(255, 255, 0, 255));
    EXPECT_EQ(label->getOutlineWidth(), 2);
    EXPECT_EQ(label->getAlignment(), engine::TextAlign::Center);
    EXPECT_GT(label->getContentSize().width, 0);

    auto* button = ui->getChildByName<engine::Button>("btn_play");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(button->getLocalZOrder(), 3);
    auto* check = ui->getChildByName<engine::CheckBox>("check_music");
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isSelected());
    auto* bar = ui->getChildByName<engine::LoadingBar>("loadingbar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    EXPECT_EQ(bar->getDirection(), engine::LoadingBar::Direction::Right);
    auto* image = ui->getChildByName<engine::ImageView>("img_levelType");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), engine::Size(30, 60));
    EXPECT_FALSE(image->isTouchEnabled());

    auto* scroll = ui->getChildByName<engine::ScrollView>("scroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getViewSize(), engine::Size(200, 300));
    EXPECT_EQ(scroll->getInnerContainerSize(), engine::Size(200, 900));
    // Children of a scroll view live in its inner container.
    EXPECT_NE(scroll->getInnerContainer()->getChildByName("content"), nullptr);
    // The deep search reaches the same child from the scroll view itself, passing through the
    // inner container, so callers need not know that the container exists.
    EXPECT_NE(scroll->findChildByName("content"), nullptr);

    auto* list = ui->getChildByName<engine::ListView>("svItemList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 10);

    auto* particle = ui->getChildByName<engine::ParticleSystem>("Particle_1");
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getPositionType(), engine::ParticleSystem::PositionType::Grouped);
    EXPECT_EQ(particle->getPosition(), engine::Vec2(50, 50));
    EXPECT_EQ(particle->getConfig().maxParticles, 50);

    Node* nested = ui->getChildByName("nested");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getTag(), 42);
    EXPECT_EQ(nested->getPosition(), engine::Vec2(400, 400));
    EXPECT_NE(nested->getChildByName<engine::Sprite>("star"), nullptr);
}

// Each layout goes from prototype to text and back to a second prototype, and the two are compared
// by root, timeline and node count. A property that the writer leaves out or the reader drops
// shows up as a difference, provided one of these three files sets it to something other than its
// default.
TEST_F(LayoutTest, EveryKindAndEveryKeyframeKindRoundTripsThroughTheWriter) {
    for (const char* path : {"layout/every_kind.csb", "layout/timeline.csb", "layout/nested.csb"}) {
        auto proto = LayoutLoader::instance().getPrototype(path);
        ASSERT_TRUE(proto) << path;
        std::string text = engine::writeLayout(*proto);
        std::string error;
        auto again = engine::parseLayout(text, path, &error);
        ASSERT_TRUE(again) << error << "\n" << text;
        EXPECT_TRUE(again->root == proto->root) << path << "\n" << text;
        EXPECT_TRUE(again->timeline == proto->timeline) << path << "\n" << text;
        EXPECT_EQ(again->nodeCount, proto->nodeCount);
        // Writing the second prototype must give the very same text, so saving a layout again
        // without edits does not change its file.
        EXPECT_EQ(engine::writeLayout(*again), text) << "writing is stable";
    }
}

TEST_F(LayoutTest, NamedChildLookupFindsFirstOfDuplicatesAndSearchesDeep) {
    Node* root = engine::loadLayout("layout/every_kind.csb");
    Node* ui = root->getChildByName("ui");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(root->getChildByName("icon"), nullptr) << "direct children only";
    Node* deep = root->findChildByName("icon");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->getTag(), 7) << "the first of two nodes named icon";
    EXPECT_EQ(root->findChildByName("no_such_child"), nullptr);
    int icons = 0;
    for (Node* child : ui->getChildren()) {
        // The comparison counts as 0 or 1, so this adds up the direct children named icon. Two of
        // them are needed for the duplicate check above to mean anything.
        icons += child->getName() == "icon";
    }
    EXPECT_EQ(icons, 2);
}

TEST_F(LayoutTest, InstancesAreIndependentCopiesOfOneCachedPrototype) {
    auto proto = LayoutLoader::instance().getPrototype("layout/every_kind.csb");
    ASSERT_TRUE(proto);
    EXPECT_EQ(proto->nodeCount, 17);
    Node* a = engine::loadLayout("layout/every_kind.csb");
    Node* b = engine::loadLayout("layout/every_kind.csb");
    // Two builds later the loader must still hand out the prototype it gave at first, which shows
    // that building neither replaces nor reloads it.
    EXPECT_EQ(LayoutLoader::instance().getPrototype("layout/every_kind.csb"), proto);
    // Changes to one instance must reach neither the prototype nor the other instance: b keeps the
    // position and the selected state from the file after a has changed both.
    a->findChildByName("icon")->setPosition(1, 1);
    a->findChildByName<engine::CheckBox>("check_music")->setSelected(false);
    EXPECT_EQ(b->findChildByName("icon")->getPosition(), engine::Vec2(100, 700));
    EXPECT_TRUE(b->findChildByName<engine::CheckBox>("check_music")->isSelected());
}

TEST_F(LayoutTest, ListItemsStackFromTheTopWithTheirMargin) {
    Node* root = engine::loadLayout("layout/every_kind.csb");
    auto* list = root->findChildByName<engine::ListView>("svItemList");
    ASSERT_NE(list, nullptr);
    // Two items of 100 and a margin of 10 fit in the 300 high view: the container stays
    // 300 high, the first item at the top.
    EXPECT_EQ(list->getInnerContainerSize(), engine::Size(200, 300));
    Node* first = list->getItem(0);
    Node* second = list->getItem(1);
    // Positions are measured from the container's bottom: the first item sits at 300 - 100 = 200,
    // the second at 200 - 10 - 100 = 90.
    EXPECT_EQ(first->getPosition(), engine::Vec2(0, 200));
    EXPECT_EQ(second->getPosition(), engine::Vec2(0, 90));
    auto* third = engine::Panel::create({200, 150});
    list->pushBackCustomItem(third);
    // The heights and margins now add up to 100 + 10 + 100 + 10 + 150 = 370, more than the view's
    // 300, so the container grows and the third item ends exactly at its bottom.
    EXPECT_EQ(list->getInnerContainerSize(), engine::Size(200, 370));
    EXPECT_EQ(third->getPosition(), engine::Vec2(0, 0));
    // The offset is 300 - 370 = -70. It lowers the taller container until its top meets the top of
    // the view; at offset 0 the view would show the last items instead.
    EXPECT_EQ(list->getContentOffset(), engine::Vec2(0, -70)) << "shows the first items";
}

TEST_F(LayoutTest, NestedLayoutRunsItsOwnTimelineTaggedLikeTheNode) {
    Node* root = engine::loadLayout("layout/every_kind.csb");
    scene()->addChild(root);
    Node* nested = root->findChildByName("nested");
    ASSERT_NE(nested, nullptr);
    // The timeline is found by the nested node's own tag, 42 in the layout file, so code that
    // holds only the node can get at its animation.
    auto* timeline = dynamic_cast<engine::Timeline*>(nested->getActionByTag(42));
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_TRUE(timeline->isLooping());
    app().step(5);
    EXPECT_NEAR(nested->getChildByName("star")->getScaleX(), 1.5f, 0.11f);
}

TEST_F(LayoutTest, MissingAndBrokenFilesGiveEmptyNodes) {
    // A missing file gives an empty node and not null, so callers can add the result to a scene
    // without a check. The timeline below follows the same rule, with a duration of 0.
    Node* missing = engine::loadLayout("dialog/NoSuchDialog.csb");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getChildrenCount(), 0u);
    EXPECT_EQ(engine::loadTimeline("dialog/NoSuchDialog.csb")->getDuration(), 0);

    std::string error;
    // A rejected text must name both the file and the offending key, so that whoever edits the
    // layout can find the place.
    EXPECT_FALSE(LayoutLoader::instance().addLayoutText(
        "dialog/Bad.csb", R"({"root": {"type": "sprite", "scale": "big"}})", &error));
    EXPECT_NE(error.find("dialog/Bad.csb"), std::string::npos) << error;
    EXPECT_NE(error.find("\"scale\""), std::string::npos) << error;

    // The message is a fragment that must occur somewhere in the error, which leaves the rest of
    // the wording free to change.
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"root": {"type": "spaceship"}})", "unknown node type \"spaceship\""},
        {R"({"root": {"children": [{"name": "a", "position": [1]}]}})", "root/a: \"position\""},
        {R"({"root": {}, "timeline": {"animations": [{"name": "x", "start": 5, "end": 1}]}})",
         "start\" <= \"end\""},
        {R"({"root": {"timeline": [{"property": "wobble", "keys": []}]}})", "wobble"},
        {R"({"nope": 1})", "no \"root\""},
        {"{", "JSON error"},
    };
    for (const Case& c : cases) {
        // Clearing the error keeps a message left by the previous case from satisfying the search
        // in this one.
        error.clear();
        EXPECT_FALSE(LayoutLoader::instance().addLayoutText("x.csb", c.json, &error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Play builds effects at any moment, and a frame must not wait on the disk: once preloaded,
// a layout, the layouts it nests and the particle lists they name build with the files gone.
TEST_F(LayoutTest, APreloadedLayoutBuildsWithoutItsFiles) {
    namespace fs = std::filesystem;
    // The process id in the directory name keeps test runs going on at the same time from deleting
    // each other's files.
    const fs::path root =
        fs::temp_directory_path() / ("vellomar-preload-" + std::to_string(::getpid()));
    fs::create_directories(root / "fx/particle");
    std::ofstream(root / "fx/outer.csb") << R"({"root": {"children": [
        {"type": "layout", "name": "inner", "file": "fx/inner.csb"}]}})";
    std::ofstream(root / "fx/inner.csb") << R"({"root": {"children": [
        {"type": "particle", "name": "glow", "file": "fx/particle/glow.plist"}]}})";
    fs::copy_file(std::string(VELLOMAR_TEST_DATA) + "/content/particle/burst.plist",
                  root / "fx/particle/glow.plist");
    // The search path has to be in place before the preload, because the layouts name their files
    // relative to it.
    engine::FileSystem::instance().addSearchPath(root.string(), true);

    EXPECT_TRUE(LayoutLoader::instance().preload("fx/outer.csb"));
    EXPECT_FALSE(LayoutLoader::instance().preload("fx/missing.csb"));
    // The order matters: first the files go, then the remembered locations. After both, the build
    // below can succeed only from what the preload has kept in memory, down to the particle list
    // two levels in.
    fs::remove_all(root);
    engine::FileSystem::instance().forgetResolvedPaths();

    Node* built = engine::loadLayout("fx/outer.csb");
    Node* inner = built->findChildByName("inner");
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->getChildrenCount(), 1u);
    auto* glow = dynamic_cast<engine::ParticleSystem*>(inner->getChildren()[0]);
    ASSERT_NE(glow, nullptr);
    // The 50 comes from burst.plist, copied above as glow.plist; a particle system built without
    // its list would not have it.
    EXPECT_EQ(glow->getConfig().maxParticles, 50) << "the list was read at the preload";
    EXPECT_TRUE(glow->isActive());
}

TEST_F(LayoutTest, NestingItselfStopsInsteadOfRecursingForever) {
    ASSERT_TRUE(LayoutLoader::instance().addLayoutText(
        "loop.csb", R"({"root": {"children": [{"type": "layout", "file": "loop.csb"}]}})"));
    Node* root = engine::loadLayout("loop.csb");
    int depth = 0;
    // Follows the first child down to a node without children. The bounds below ask for some
    // nesting and for an end to it, without fixing the exact limit, so the limit can be changed
    // within them.
    for (Node* n = root; !n->getChildren().empty(); n = n->getChildren()[0]) {
        ++depth;
    }
    EXPECT_GT(depth, 1);
    EXPECT_LT(depth, 40);
}

}  // namespace
