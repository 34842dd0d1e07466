/*
 * Checks how an effect is chosen by its kind number, built from a layout, and played. The static
 * lookups from kind or colour to file names are compared with tables; the other tests mostly
 * replace a kind's layout with small JSON text, build the effect with initWithKind, and look at
 * its parts before and after showEffect. Building finds the parts and holds the background emitter
 * back, while showing starts the timeline, lets that emitter run and applies the rules for the
 * kind. The layout loader and file system are shared by the whole process, so the fixture resets
 * both around each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/content/LayoutLoader.h"
#include "engine/content/ParticleSystem.h"
#include "engine/content/Sprite.h"
#include "engine/content/Timeline.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Texture.h"
#include "game/base/EffectNode.h"
#include "tests/flow/FlowFixture.h"

namespace {

using Position = engine::ParticleSystem::PositionType;

// An effect layout with every optional part, all emitters grouped, and a 10-frame timeline.
constexpr const char* kFullLayout = R"({
    "root": {"name": "root", "children": [
        {"type": "particle", "name": "particle_bg", "file": "particle/steady.plist",
         "positionType": "grouped"},
        {"type": "particle", "name": "Particle_1", "file": "particle/steady.plist",
         "positionType": "grouped"},
        {"type": "particle", "name": "Particle_3", "file": "particle/steady.plist",
         "positionType": "grouped"},
        {"type": "sprite", "name": "sprite"},
        {"type": "sprite", "name": "glow", "timeline": [
            {"property": "opacity", "keys": [{"frame": 0, "value": 0},
                                             {"frame": 10, "value": 250}]}]}
    ]},
    "timeline": {"duration": 10}
})";

// The same without the background emitter.
constexpr const char* kNoBackgroundLayout = R"({
    "root": {"name": "root", "children": [
        {"type": "particle", "name": "Particle_1", "positionType": "grouped"},
        {"type": "particle", "name": "Particle_3", "positionType": "relative"}
    ]},
    "timeline": {"duration": 10}
})";

// Gives each test an empty layout cache and access to the flow test data, on top of the app_ and
// node_ that the base fixture supplies.
class EffectNodeTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Layouts are stored under their file names in a shared loader, so text registered by an
        // earlier test could otherwise be picked up here.
        engine::LayoutLoader::instance().clearCache();
        // The layouts above name their particle file by a relative path, which is looked up
        // through the search paths.
        engine::FileSystem::instance().addSearchPath(std::string(VELLOMAR_TEST_DATA) + "/flow",
                                                     true);
    }
    void TearDown() override {
        // The shared state is put back before the base fixture takes its own part down, the
        // reverse of the order in SetUp.
        engine::LayoutLoader::instance().clearCache();
        engine::FileSystem::instance().resetToDefaults();
        FlowTest::TearDown();
    }

    // Makes `kind` use one of the layouts above (in place of its asset).
    static void useLayout(int kind, const char* json) {
        std::string error;
        // The text is registered under the kind's file name, so kinds that share a file share the
        // replacement too: text set for 35 also serves 40. A failed ASSERT leaves only this
        // helper, and the calling test goes on.
        ASSERT_TRUE(engine::LayoutLoader::instance().addLayoutText(EffectNode::layoutFile(kind),
                                                                   json, &error))
            << error;
    }

    static EffectNode* make(int kind, const char* json = kFullLayout) {
        // Must come before initWithKind, which builds the node tree from whatever layout the
        // loader has for the kind at that moment.
        useLayout(kind, json);
        EffectNode* effect = EffectNode::create();
        EXPECT_TRUE(effect->initWithKind(kind));
        // No reference is taken for the caller. Tests that go on to step frames first add the
        // effect to node_, which keeps it alive.
        return effect;
    }
};

TEST_F(EffectNodeTest, LayoutTableCoversKindsOneTo94) {
    const std::vector<std::pair<int, std::string>> table = {
        {1, "Effect/efx_die_normal_candy_back.csb"},
        {13, "Effect/efx_act_gold.csb"},
        {14, "Effect/efx_die_jelly.csb"},
        {15, "Effect/efx_die_jelly.csb"},
        {29, "Effect/efx_act_fly_red.csb"},
        {35, "Effect/efx_die_paw.csb"},
        {40, "Effect/efx_die_paw.csb"},
        {44, "Effect/particle_convert_back.csb"},
        {54, "Effect/efx_act_maker_making.csb"},
        {60, "Effect/efx_act_maker_making.csb"},
        {73, "Effect/eff_rubic_lightening_red.csb"},
        {79, "Effect/efx_rubic_lightening_tail.csb"},
        {82, "Effect/efx_act_fireFly.csb"},
        {83, "Effect/.csb"},
        {84, "Effect/.csb"},
        {86, "Effect/efx_dropBox.csb"},
        {87, "character/candy_character_init.csb"},
        {88, "Effect/particle_convert_back.csb"},
        {89, "Effect/wave_effect.csb"},
        {94, "Effect/efx_topLevel.csb"},
    };
    for (const auto& [kind, file] : table) {
        EXPECT_EQ(EffectNode::layoutFile(kind), file) << kind;
    }
    // Besides numbers outside the table, 85 is a gap within it; all of them give an empty name
    // rather than an error.
    for (int kind : {-1, 0, 85, 95, 1000}) {
        EXPECT_TRUE(EffectNode::layoutFile(kind).empty()) << kind;
    }
    std::set<std::string> files;
    int named = 0;
    for (int kind = 0; kind < EffectNode::kKindCount; ++kind) {
        const std::string file = EffectNode::layoutFile(kind);
        if (!file.empty()) {
            ++named;
            files.insert(file);
            // Taking the last four characters needs a name at least that long, since a shorter one
            // would make substr throw. The shortest in the table, "Effect/.csb", has 11.
            EXPECT_EQ(file.substr(file.size() - 4), ".csb") << kind;
        }
    }
    // Kinds 1 to 94 without 85. Kinds 83 and 84 count as named, because "Effect/.csb" is not
    // empty.
    EXPECT_EQ(named, 93);
    // 14/15, 35..40, 54..60, 83/84 and 44/88 share their files.
    EXPECT_EQ(files.size(), 93u - 1 - 5 - 6 - 1 - 1);
}

TEST_F(EffectNodeTest, FramesAndTexturesByKindAndColour) {
    // The lookup returns a C string, so STREQ compares the text; EXPECT_EQ would compare
    // addresses.
    EXPECT_STREQ(EffectNode::spriteFrameFor(35), "image/plist/figures/force_way_item_fig4.png");
    EXPECT_STREQ(EffectNode::spriteFrameFor(37), "image/plist/figures/force_way_item_fig1.png");
    EXPECT_STREQ(EffectNode::spriteFrameFor(40), "image/plist/figures/force_way_item_fig9.png");
    EXPECT_STREQ(EffectNode::spriteFrameFor(54), "image/plist/figures/wishing_well_line3.png");
    EXPECT_STREQ(EffectNode::spriteFrameFor(57), "image/plist/figures/wishing_well_butterfly3.png");
    EXPECT_STREQ(EffectNode::spriteFrameFor(60), "image/plist/figures/wishing_well_rainbow3.png");
    // The numbers just outside the two ranges with a piece, 35 to 40 and 54 to 60, plus 0. They
    // give null, which callers have to check before using the result as text.
    for (int kind : {0, 34, 41, 53, 61}) {
        EXPECT_EQ(EffectNode::spriteFrameFor(kind), nullptr) << kind;
    }
    EXPECT_STREQ(EffectNode::particleTextureFor(1), "image/particlePieces/red_2.png");
    EXPECT_STREQ(EffectNode::particleTextureFor(3), "image/particlePieces/blue_1.png");
    EXPECT_STREQ(EffectNode::particleTextureFor(6), "image/particlePieces/orange_2.png");
    // Colours run from 1 to 6, so 0 and 7 are the nearest values on either side.
    for (int color : {-1, 0, 7}) {
        EXPECT_EQ(EffectNode::particleTextureFor(color), nullptr) << color;
    }
}

TEST_F(EffectNodeTest, KindsWithoutALayoutAreEmptyEffects) {
    for (int kind : {0, -3, 85, 95}) {
        EffectNode* effect = EffectNode::create();
        ASSERT_NE(effect, nullptr);
        // A kind without a layout still initialises successfully and keeps its number. Callers
        // can't tell from the return value that it is empty; the null root node shows it.
        EXPECT_TRUE(effect->initWithKind(kind));
        EXPECT_EQ(effect->getKind(), kind);
        EXPECT_EQ(effect->getChildrenCount(), 0u) << kind;
        EXPECT_EQ(effect->getRootNode(), nullptr);
        effect->showEffect();  // nothing to play, and no fault
        node_->addChild(effect);
        // Stepping with the effect in the scene shows that the empty effect also gets through its
        // frames, not just the call to showEffect.
        app_->step(3);
    }
}

TEST_F(EffectNodeTest, BuildingFindsThePartsAndHoldsTheBackgroundBack) {
    EffectNode* effect = make(17);
    ASSERT_NE(effect->getRootNode(), nullptr);
    EXPECT_EQ(effect->getRootNode()->getParent(), effect);
    ASSERT_NE(effect->getParticleBg(), nullptr);
    ASSERT_NE(effect->getParticle1(), nullptr);
    ASSERT_NE(effect->getParticle3(), nullptr);
    ASSERT_NE(effect->getSprite(), nullptr);
    ASSERT_NE(effect->getTimeline(), nullptr);
    // Only the background emitter is paused by building. Particle_1 is left ready to emit, and the
    // timeline waits for showEffect.
    EXPECT_TRUE(effect->getParticleBg()->isEmissionPaused());
    EXPECT_FALSE(effect->getParticle1()->isEmissionPaused());
    EXPECT_FALSE(effect->getTimeline()->isPlaying());

    // In the scene but not shown: the background emits nothing.
    node_->addChild(effect);
    app_->step(20);
    // Twenty frames in the running scene would have produced particles if the pause had been lost
    // on entering it.
    EXPECT_EQ(effect->getParticleBg()->getEmittedCount(), 0u);

    // A layout without the optional parts is fine too.
    EffectNode* bare = make(1, R"({"root": {"name": "root"}})");
    // This layout has a root and nothing else, so the getters return null and showEffect must cope
    // with every part being absent.
    EXPECT_EQ(bare->getParticleBg(), nullptr);
    EXPECT_EQ(bare->getSprite(), nullptr);
    bare->showEffect();
}

TEST_F(EffectNodeTest, PawAndMakerKindsShowTheirPieceOnTheSprite) {
    const std::vector<std::pair<int, std::string>> table = {
        {35, "image/plist/figures/force_way_item_fig4.png"},
        {36, "image/plist/figures/force_way_item_fig3.png"},
        {39, "image/plist/figures/force_way_item_fig5.png"},
        {55, "image/plist/figures/wishing_well_paw3.png"},
        {58, "image/plist/figures/wishing_well_x3.png"},
        {59, "image/plist/figures/wishing_well_bomb3.png"},
    };
    for (const auto& [kind, frame] : table) {
        EffectNode* effect = make(kind);
        ASSERT_NE(effect->getSprite(), nullptr);
        // The "sprite" node in the layout names no frame, so a name found here was set by
        // initWithKind from the kind.
        EXPECT_EQ(effect->getSprite()->getSpriteFrameName(), frame) << kind;
    }
    // Kinds 34 and 61 lie just outside the two ranges, so their sprite keeps the empty frame name
    // of the layout.
    EXPECT_EQ(make(34)->getSprite()->getSpriteFrameName(), "");
    EXPECT_EQ(make(61)->getSprite()->getSpriteFrameName(), "");
}

TEST_F(EffectNodeTest, LoopingKindsAndTheLoopFlag) {
    // One row: the kind, the value given to setLoop, and whether the timeline should loop once
    // shown.
    struct Case {
        int kind;
        bool flag;
        bool loops;
    };
    const std::vector<Case> cases = {
        {22, false, true},  {29, false, true},  {34, false, true},  {35, false, true},
        {40, false, true},  {49, false, true},  {1, false, false},  {21, false, false},
        {28, false, false}, {41, false, false}, {48, false, false}, {50, false, false},
        {1, true, true},    {80, true, true},   {72, true, true},
    };
    for (const Case& c : cases) {
        EffectNode* effect = make(c.kind);
        effect->setLoop(c.flag);
        effect->showEffect();
        engine::Timeline* timeline = effect->getTimeline();
        EXPECT_EQ(timeline->getTarget(), effect->getRootNode()) << c.kind;
        EXPECT_TRUE(timeline->isPlaying()) << c.kind;
        // No frame is stepped after showEffect, so the timeline must already be playing but still
        // stand at its start.
        EXPECT_EQ(timeline->getCurrentFrame(), 0) << c.kind;
        EXPECT_EQ(timeline->isLooping(), c.loops) << c.kind << (c.flag ? " with flag" : "");
        // In rows with the flag set, looping comes from the flag alone, so loopsByKind must say
        // false: {80, true, true} expects false, {22, false, true} expects true. The formula holds
        // only while no row sets the flag on a kind that loops by itself.
        EXPECT_EQ(EffectNode::loopsByKind(c.kind), c.loops && !c.flag) << c.kind;
    }
}

TEST_F(EffectNodeTest, EmittersSwitchToFreePositioningByKind) {
    // The position types expected after showEffect for the background, Particle_1 and Particle_3.
    // The full layout groups all three, so each Free in the table is a change made by the effect.
    struct Case {
        int kind;
        Position bg, p1, p3;
    };
    const std::vector<Case> cases = {
        {1, Position::Grouped, Position::Grouped, Position::Free},
        {17, Position::Grouped, Position::Grouped, Position::Free},
        {13, Position::Free, Position::Free, Position::Free},
        {29, Position::Free, Position::Free, Position::Free},
        {37, Position::Free, Position::Free, Position::Free},
        {40, Position::Free, Position::Free, Position::Free},
        {41, Position::Grouped, Position::Grouped, Position::Free},
        {68, Position::Free, Position::Free, Position::Free},
        {49, Position::Free, Position::Grouped, Position::Free},
    };
    for (const Case& c : cases) {
        EffectNode* effect = make(c.kind);
        effect->showEffect();
        EXPECT_EQ(effect->getParticleBg()->getPositionType(), c.bg) << c.kind;
        EXPECT_EQ(effect->getParticle1()->getPositionType(), c.p1) << c.kind;
        EXPECT_EQ(effect->getParticle3()->getPositionType(), c.p3) << c.kind;
        // Showing also lifts the pause that building put on the background emitter.
        EXPECT_FALSE(effect->getParticleBg()->isEmissionPaused()) << c.kind;
    }
    // Without a background emitter only kind 68 frees "Particle_1".
    EffectNode* gold = make(68, kNoBackgroundLayout);
    // This kind was already built from the full layout in the loop above, so the text registered
    // last has to replace the earlier one.
    gold->showEffect();
    EXPECT_EQ(gold->getParticle1()->getPositionType(), Position::Free);
    // Particle_3 starts as "relative" in this layout, so it is freed from that type as well as
    // from "grouped".
    EXPECT_EQ(gold->getParticle3()->getPositionType(), Position::Free);
    EffectNode* fly = make(29, kNoBackgroundLayout);
    fly->showEffect();
    // With a background emitter kind 29 frees Particle_1, as the table shows. Without one it stays
    // grouped, so for this kind the change depends on the background being there.
    EXPECT_EQ(fly->getParticle1()->getPositionType(), Position::Grouped);
}

TEST_F(EffectNodeTest, ColourIndexPicksTheBackgroundTexture) {
    // The images are drawn by the build, so a tree without them skips the test instead of failing
    // it.
    if (!engine::FileSystem::instance().exists("image/particlePieces/green_3.png")) {
        GTEST_SKIP() << "the particle images of this build tree have not been drawn";
    }
    // Gives "" for an emitter without a texture, which lets the cases that leave it alone be
    // compared as text.
    auto textureOf = [](EffectNode* effect) -> std::string {
        engine::Texture* texture = effect->getParticleBg()->getTexture();
        return texture ? texture->getName() : "";
    };
    auto endsWith = [](const std::string& s, const std::string& tail) {
        // The size check comes first because the sizes are unsigned: with a tail longer than the
        // name, the subtraction would wrap round to a huge position.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    EffectNode* green = make(17);
    green->setColorIndex(4);
    green->showEffect();
    EXPECT_TRUE(endsWith(textureOf(green), "image/particlePieces/green_3.png")) << textureOf(green);

    EffectNode* red = make(13);  // freed first, then coloured
    red->setColorIndex(1);
    red->showEffect();
    EXPECT_TRUE(endsWith(textureOf(red), "image/particlePieces/red_2.png")) << textureOf(red);

    // Indexes just outside 1 to 6 have no texture, and the emitter is left as the layout made it.
    for (int color : {0, 7}) {
        EffectNode* plain = make(17);
        plain->setColorIndex(color);
        plain->showEffect();
        EXPECT_EQ(textureOf(plain), "") << color;
    }
    EffectNode* shot = make(49);  // the bonus shot keeps its own image
    shot->setColorIndex(2);
    shot->showEffect();
    EXPECT_EQ(textureOf(shot), "");
}

TEST_F(EffectNodeTest, ARecycledEffectPlaysAgainFromTheStart) {
    EffectNode* effect = make(1);
    // Without this reference, removeFromParent below could drop the last one and destroy the
    // effect before it is added again. It is given back by the release at the end of the test.
    effect->retain();  // what the pool holds
    node_->addChild(effect);
    effect->showEffect();
    app_->step(6);
    // The timeline moves one frame per step, so six steps after starting at 0 put it on frame 6 of
    // 10.
    EXPECT_EQ(effect->getTimeline()->getCurrentFrame(), 6);
    EXPECT_GT(effect->getParticle1()->getEmittedCount(), 0u);
    app_->step(60);  // the timeline has stopped on its last frame, the bursts are over
    EXPECT_FALSE(effect->getTimeline()->isPlaying());
    EXPECT_FALSE(effect->getParticle1()->isActive());

    // Back to the pool the way the board does it: out of the tree with clean-up.
    effect->removeFromParent();
    // The same object is added and shown again without another initWithKind, so showEffect alone
    // has to make it playable after the clean-up.
    node_->addChild(effect);
    effect->showEffect();
    // Frame 4 can only come from a fresh start, as the first run stopped at frame 10. The glow's
    // opacity keys go from 0 at frame 0 to 250 at frame 10, about 100 here on a straight line, so
    // a value above 0 shows that the timeline reaches that node.
    app_->step(4);
    EXPECT_TRUE(effect->getTimeline()->isPlaying());
    EXPECT_EQ(effect->getTimeline()->getCurrentFrame(), 4);
    EXPECT_TRUE(effect->getParticle1()->isActive());
    EXPECT_GT(effect->getParticle1()->getEmittedCount(), 0u);
    EXPECT_GT(effect->getParticleBg()->getEmittedCount(), 0u);
    // The timeline drives the new tree's nodes again.
    EXPECT_GT(effect->getRootNode()->getChildByName("glow")->getOpacity(), 0);
    // Comes after the last use of the effect and pairs with the retain above; node_ still holds
    // its own reference.
    effect->release();
}

TEST_F(EffectNodeTest, ShownBeforeItIsAddedItStartsWithTheScene) {
    EffectNode* effect = make(80);
    // Called while the effect has no parent, the opposite order to the other playing tests.
    effect->showEffect();
    node_->addChild(effect);
    app_->step(5);
    // Exactly five: the start made outside the scene is kept, and frames count from the moment the
    // effect is in it.
    EXPECT_EQ(effect->getTimeline()->getCurrentFrame(), 5);
    EXPECT_GT(effect->getParticle3()->getEmittedCount(), 0u);
}

}  // namespace
