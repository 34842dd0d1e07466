// Every kind's look: its image or layout, the children its class expects, and art that
// exists in the generated sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "PiecesFixture.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/LoadingBar.h"
#include "engine/content/Sprite.h"
#include "game/candies/BaseCandySprite.h"
#include "game/candies/BlockCandySprite.h"
#include "game/candies/BombRotationCandySprite.h"
#include "game/candies/CannonCandySprite.h"
#include "game/candies/DoorCandySprite.h"
#include "game/candies/FluxCandySprite.h"
#include "game/candies/FoxCandySprite.h"
#include "game/candies/MakerCandySprite.h"
#include "game/candies/OreCandySprite.h"
#include "game/candies/PackageCandySprite.h"
#include "game/candies/PieceImages.h"

namespace {

// Calls `visit` for the node and every node below it.
void walk(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    // The parent is visited before its children, and `node` must not be null because it is
    // dereferenced at once. Nothing is cut off here: hidden nodes and everything below them are
    // visited too, so each callback has to filter for itself.
    visit(node);
    for (engine::Node* child : node->getChildren()) {
        walk(child, visit);
    }
}

// The frame names shown by visible sprites under `node`.
std::vector<std::string> shownFrames(engine::Node* node) {
    std::vector<std::string> names;
    walk(node, [&](engine::Node* n) {
        auto* sprite = dynamic_cast<engine::Sprite*>(n);
        // The flag tested is the one of the sprite itself. Since walk also goes below hidden
        // nodes, a hidden parent does not stop its children here, whereas widestDrawn ends at a
        // hidden node. Sprites without a frame name are left out, so an empty string never gets
        // into the list.
        if (sprite && n->isVisible() && !sprite->getSpriteFrameName().empty()) {
            names.push_back(sprite->getSpriteFrameName());
        }
    });
    return names;
}

// Compares complete frame names, path and extension included; part of a name does not match.
bool shows(engine::Node* node, const std::string& frame) {
    for (const std::string& name : shownFrames(node)) {
        if (name == frame) {
            return true;
        }
    }
    return false;
}

class LooksTest : public PiecesTest {
protected:
    // The base class has to run first: it creates the scene and the app runs it, and makeBoard
    // then adds the board to that scene.
    void SetUp() override {
        PiecesTest::SetUp();
        makeBoard(9, 9);
    }
};

// Combines a fixed list of effect layouts with every layout named in the piece table, so a new
// table entry ending in ".csb" is covered without touching this test.
TEST_F(LooksTest, EveryLayoutAPieceUsesParses) {
    std::vector<std::string> layouts = {
        "Effect/candy_init_hline_back.csb",    "Effect/candy_init_vline_back.csb",
        "Effect/candy_init_x_bomb_back.csb",   "Effect/candy_init_t_bomb_back.csb",
        "Effect/candy_init_fly_back.csb",      "Effect/candy_init_paw_back.csb",
        "Effect/candy_init_dropItem.csb",      "Effect/candy_init_cannon.csb",
        "Effect/bomb_init_rotate.csb",         "Effect/candy_init_package_candy.csb",
        "Effect/efx_changing_flux_effect.csb", "Effect/efx_act_door_1x1_key_opening.csb",
        "Effect/efx_act_door_1x1_opening.csb", "Effect/efx_act_door_2x2_key_opening.csb",
        "Effect/efx_act_door_2x2_opening.csb"};
    for (int kind = 0; kind <= kLastPieceId; ++kind) {
        const std::string_view name = pieceImageName(kind);
        // The length check has to come first. For a name shorter than four characters, size() - 4
        // would wrap round to a huge number and substr would throw.
        if (name.size() > 4 && name.substr(name.size() - 4) == ".csb") {
            layouts.emplace_back(name);
        }
    }
    // A missing or broken file loads as an empty node.
    for (const std::string& path : layouts) {
        // An expectation rather than an assertion, so one run reports every broken path and not
        // just the first.
        EXPECT_GT(engine::loadLayout(path)->getChildrenCount(), 0u) << path;
    }
}

TEST_F(LooksTest, EveryShownFrameExistsInTheSheets) {
    for (int kind = 1; kind <= kLastPieceId; ++kind) {
        if (kind == 127) {
            continue;  // the fox is drawn by its skeleton
        }
        // Spreads the kinds over the 9x9 board: kind 100 goes to row 1, column 2 (100 / 9 = 11, 11
        // % 9 = 2). After 81 kinds the cells repeat, so kind 82 lands where kind 1 was. Each piece
        // is therefore checked right after it is added, through the returned pointer.
        CandySprite* piece = add(kind % 9, kind / 9 % 9, kind);
        walk(piece, [&](engine::Node* n) {
            auto* sprite = dynamic_cast<engine::Sprite*>(n);
            // Hidden sprites are checked as well, as a layer that starts hidden may be shown later
            // in play. Only sprites with no frame name are passed over.
            if (sprite && !sprite->getSpriteFrameName().empty()) {
                // The name and the frame are read separately, so a sprite that carries a name with
                // no frame behind it fails here, with the kind and the name in the message.
                EXPECT_NE(sprite->getSpriteFrame(), nullptr)
                    << "kind " << kind << ": " << sprite->getSpriteFrameName();
            }
        });
    }
}

TEST_F(LooksTest, ImagesFromThePieceTable) {
    struct Case {
        int kind;
        const char* frame;
    };
    const Case cases[] = {
        {1, "image/plist/figures/fig4.png"},
        {2, "image/plist/figures/fig3.png"},
        {3, "image/plist/figures/fig1.png"},
        {4, "image/plist/figures/fig2.png"},
        {5, "image/plist/figures/fig5.png"},
        {6, "image/plist/figures/fig9.png"},
        {97, "image/plist/figures/swirl.png"},
        {101, "image/plist/figures/swirl_5.png"},
        {110, "image/plist/figures/bonus2_h.png"},
        {121, "image/plist/figures/mark_2x2.png"},
        {126, "image/plist/figures/mark_3x5.png"},
        {128, "image/plist/figures/way_finish.png"},
        {134, "image/plist/figures/grass1.png"},
        {136, "image/plist/figures/mystery_piece_holder_2.png"},
        {138, "image/plist/figures/mystery_piece_holder.png"},
        {139, "image/plist/figures/color_field_white.png"},
        {140, "image/plist/figures/mark_lock1.png"},
        {141, "image/plist/figures/chains.png"},
    };
    for (const Case& c : cases) {
        // All cases use cell (0, 0), so the checks rely on the returned piece and not on what the
        // board finds in the cell.
        CandySprite* piece = add(0, 0, c.kind);
        EXPECT_EQ(piece->getSpriteFrameName(), c.frame) << c.kind;
        EXPECT_EQ(piece->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    }
    // A layout look replaces nothing of the frame table: the piece itself is transparent.
    CandySprite* snake = add(0, 1, 142);
    // The look of kind 142 comes from a layout that hangs below the piece as its single child. The
    // piece still has a frame name of its own, the transparent one.
    EXPECT_EQ(snake->getSpriteFrameName(), CandySprite::kTransparentImage);
    ASSERT_EQ(snake->getChildrenCount(), 1u);
}

TEST_F(LooksTest, LayoutLooksLoopExceptFrostAndSeeds) {
    struct Case {
        int kind;
        bool loops;
    };
    // Kinds 104 and 133 play their timeline once, the other four repeat it. All six must already
    // be playing from frame 0 right after being added, with no further call.
    for (const Case c : {Case{142, true}, Case{104, false}, Case{133, false}, Case{91, true},
                         Case{13, true}, Case{81, true}}) {
        CandySprite* piece = add(2, 2, c.kind);
        engine::Node* layout = piece->lookLayout();
        ASSERT_NE(layout, nullptr) << c.kind;
        EXPECT_EQ(layout->getParent(), piece);
        // A child's position counts from its parent's corner, so half the content size puts the
        // layout in the middle of the piece.
        EXPECT_EQ(layout->getPosition(), (engine::Vec2{piece->getContentSize().width / 2,
                                                       piece->getContentSize().height / 2}))
            << c.kind;
        ASSERT_NE(piece->lookTimeline(), nullptr);
        EXPECT_TRUE(piece->lookTimeline()->isPlaying()) << c.kind;
        EXPECT_EQ(piece->lookTimeline()->isLooping(), c.loops) << c.kind;
        EXPECT_EQ(piece->lookTimeline()->getStartFrame(), 0);
    }
}

TEST_F(LooksTest, SpecialsShowTheirColourImageInPlaceOfTheSprite) {
    struct Case {
        int kind;
        std::string_view (*image)(std::int32_t);
    };
    // The last digit of each kind is its colour: 11, 26, 33, 44, 55 and 62 give 1, 6, 3, 4, 5 and
    // 2. Every colour and every image function is thus used once.
    const Case cases[] = {{11, hLineColorImage}, {26, vLineColorImage}, {33, tBombColorImage},
                          {44, lBombColorImage}, {55, flyColorImage},   {62, pawColorImage}};
    for (const Case& c : cases) {
        CandySprite* piece = add(3, 3, c.kind);
        engine::Node* placeholder = piece->findChildByName("sprite");
        ASSERT_NE(placeholder, nullptr) << c.kind;
        // The layout's own "sprite" node only marks a place. It must be hidden once the colour
        // image is there, or both would be drawn.
        EXPECT_FALSE(placeholder->isVisible()) << c.kind;
        // For kind 26 this asks for vLineColorImage(6). The function returns a string_view, hence
        // the copy into a std::string for shows().
        EXPECT_TRUE(shows(piece, std::string(c.image(c.kind % 10)))) << c.kind;
    }
    CandySprite* rubic = add(3, 4, 91);
    EXPECT_TRUE(rubic->findChildByName("sprite")->isVisible()) << "no colour to put in";
}

TEST_F(LooksTest, BlockShowsOneLayerPerStrength) {
    auto* block = dynamic_cast<BlockCandySprite*>(add(4, 4, 94));
    ASSERT_NE(block, nullptr);
    // Writes one digit per layer in array order, '1' for visible. A null layer is reported as a
    // failure and counted as '0' instead of being dereferenced.
    auto visible = [&] {
        std::string out;
        for (engine::Node* layer : block->layerNodes) {
            EXPECT_NE(layer, nullptr);
            out += layer && layer->isVisible() ? '1' : '0';
        }
        return out;
    };
    // The number of visible layers is the kind minus 91, filled from the front: 94 shows three of
    // five, 93 two and 96 all five.
    EXPECT_EQ(visible(), "11100");
    // The same object is retyped, first to a weaker kind and then to a stronger one, so setType
    // has to hide layers as well as bring them back.
    block->setType(toCandyId(93));
    EXPECT_EQ(visible(), "11000");
    block->setType(toCandyId(96));
    EXPECT_EQ(visible(), "11111");
}

TEST_F(LooksTest, CannonTurnsWithItsCellAndShowsItsColourAndCharge) {
    struct Case {
        int orientation;
        Direction facing;
        float rotation;
    };
    // The angles turn clockwise from a layout drawn facing up: up is 0, right 90, down 180, and
    // left is written as -90, not 270. The comparison is on the plain number, so an equivalent
    // angle would fail.
    const Case cases[] = {{0, Direction::Right, 90},
                          {1, Direction::Down, 180},
                          {2, Direction::Left, -90},
                          {3, Direction::Up, 0}};
    for (const Case& c : cases) {
        // Calls the board directly because add() passes 0 as the last argument, which here is the
        // orientation. Using the orientation as the column too gives each cannon its own cell.
        auto* cannon = dynamic_cast<CannonCandySprite*>(
            board->addNewCandy(1, c.orientation, toCandyId(73), c.orientation));
        ASSERT_NE(cannon, nullptr);
        EXPECT_EQ(cannon->facing, c.facing);
        // The layout has to be the first child of the cannon; anything added before it would break
        // this lookup.
        engine::Node* layout = cannon->getChildren()[0];
        EXPECT_FLOAT_EQ(layout->getRotation(), c.rotation);
        auto* barrel = layout->findChildByName<engine::Sprite>("cannon");
        ASSERT_NE(barrel, nullptr);
        EXPECT_EQ(barrel->getSpriteFrameName(), "image/plist/effect/cannon_blue.png");
        auto* bar = layout->findChildByName<engine::LoadingBar>("progressbar");
        ASSERT_NE(bar, nullptr);
        // Bar and cannon both count charge from 0 to 1, not to 100, and a new cannon starts full.
        EXPECT_FLOAT_EQ(bar->getPercent(), 1.0f);
        EXPECT_FLOAT_EQ(cannon->getCharge(), 1.0f);
    }
}

TEST_F(LooksTest, RotatingBombLightsItsCharge) {
    auto* bomb = dynamic_cast<BombRotationCandySprite*>(add(2, 2, 111));
    ASSERT_NE(bomb, nullptr);
    // This bomb sits at the centre of a large cell, not at getCellCenter as a one-cell piece does.
    EXPECT_EQ(bomb->getPosition(), board->getLargeCellCenter(2, 2));
    bomb->setCharge(3);
    // The lights are named from 1, so a charge of 3 must light led_1 to led_3 and leave led_4 to
    // led_8 dark.
    for (int n = 1; n <= 8; ++n) {
        engine::Node* light = bomb->findChildByName("led_" + std::to_string(n));
        ASSERT_NE(light, nullptr) << n;
        EXPECT_EQ(light->isVisible(), n <= 3) << n;
    }
}

TEST_F(LooksTest, OfferingBaseSlotsStartHidden) {
    auto* base = dynamic_cast<BaseCandySprite*>(add(5, 5, 105));
    ASSERT_NE(base, nullptr);
    for (const char* slot : {"red", "yellow", "orange"}) {
        ASSERT_NE(base->findChildByName(slot), nullptr) << slot;
        EXPECT_FALSE(base->findChildByName(slot)->isVisible()) << slot;
    }
    // The flag is set before the call, as showSlots turns the flags into visible nodes.
    base->hasYellow = true;
    base->showSlots();
    EXPECT_TRUE(base->findChildByName("yellow")->isVisible());
    EXPECT_FALSE(base->lookTimeline()->isPlaying()) << "loaded, not started";
}

TEST_F(LooksTest, FluxCarriesBothFaces) {
    auto* flux = dynamic_cast<FluxCandySprite*>(add(6, 6, 85));
    ASSERT_NE(flux, nullptr);
    engine::Node* from = flux->changeLayout->findChildByName("fromNode");
    engine::Node* to = flux->changeLayout->findChildByName("toNode");
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    EXPECT_FALSE(from->getChildByName("from")->isVisible());
    EXPECT_FALSE(to->getChildByName("to")->isVisible());
    // Either face may be the one on show at the start, so the test asks the piece and then checks
    // the pair accordingly: the shown face under "fromNode", the other under "toNode".
    CandySprite* shown = flux->showsSpecial ? flux->specialFace : flux->plainFace;
    CandySprite* other = flux->showsSpecial ? flux->plainFace : flux->specialFace;
    EXPECT_EQ(shown->getParent(), from);
    EXPECT_EQ(other->getParent(), to);
    // The flux piece takes the type of the face it shows, so the two must agree.
    EXPECT_EQ(shown->getType(), flux->getType());
    EXPECT_FLOAT_EQ(shown->getScale(), board->pieceScale);
    EXPECT_EQ(flux->changeLayout->getLocalZOrder(), 2);
    EXPECT_TRUE(flux->changeTimeline->hasAnimation("change"));
    EXPECT_EQ(board->getCandy(6, 6), flux) << "the faces are not pieces of the board";
}

// How wide the widest visible sprite under `node` is drawn, leaving out `skip`'s subtree.
float widestDrawn(engine::Node* node, const engine::Node* skip) {
    float widest = 0;
    // A hidden or skipped node ends the descent, so nothing below it is measured either.
    if (node == skip || !node->isVisible()) {
        return 0;
    }
    if (dynamic_cast<engine::Sprite*>(node) && node->getDisplayedOpacity() > 0) {
        // Both ends of the bottom edge are taken to world space, so the scale of every ancestor
        // counts. Only the horizontal distance is used, and the absolute value keeps a mirrored
        // sprite from measuring negative.
        const engine::Vec2 a = node->convertToWorldSpace({0, 0});
        const engine::Vec2 b = node->convertToWorldSpace({node->getContentSize().width, 0});
        widest = std::abs(b.x - a.x);
    }
    for (engine::Node* child : node->getChildren()) {
        widest = std::max(widest, widestDrawn(child, skip));
    }
    return widest;
}

// A player must tell the special pieces from the plain ones at a glance: a flux piece on
// its plain face wears a halo wider than a candy, an offering base is no prize chest.
TEST_F(LooksTest, FluxOnItsPlainFaceAndOfferingBasesLookSpecial) {
    auto* flux = dynamic_cast<FluxCandySprite*>(add(6, 6, 85));
    ASSERT_NE(flux, nullptr);
    CandySprite* plain = add(6, 7, 5);
    const float candy = widestDrawn(plain, nullptr);
    // A width of 0 would make the comparisons below pass for almost anything drawn, so the test
    // stops here.
    ASSERT_GT(candy, 0);
    // Only the halo counts: the faces are candies.
    EXPECT_GT(widestDrawn(flux, flux->changeLayout), candy * 1.1f);

    CandySprite* base = add(5, 5, 105);
    for (const char* chest :
         {"image/plist/gem_box_effect/box_closed.png", "image/plist/gem_box_effect/box_open.png",
          "image/plist/figures/way_finish.png"}) {
        EXPECT_FALSE(shows(base, chest)) << chest;
    }
    // Besides not showing a chest, the base must be at least about as large as a candy: over 80
    // percent of its width.
    EXPECT_GT(widestDrawn(base, nullptr), candy * 0.8f);
}

TEST_F(LooksTest, DropItemMakerPackageAndDoors) {
    CandySprite* drop = add(0, 0, 108);
    auto* candy = drop->findChildByName<engine::Sprite>("candy");
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ(candy->getSpriteFrameName(), "image/plist/effect/dropitem3.png");

    auto* maker = dynamic_cast<MakerCandySprite*>(add(0, 1, 115));
    ASSERT_NE(maker, nullptr);
    // The maker idles in a looping "normal" animation. The three named ones only have to exist
    // here; none of them is played.
    EXPECT_EQ(maker->timeline->getPlayingAnimation(), "normal");
    EXPECT_TRUE(maker->timeline->isLooping());
    for (const char* name : {"first", "second", "third"}) {
        EXPECT_TRUE(maker->timeline->hasAnimation(name)) << name;
    }
    EXPECT_TRUE(shows(maker, "image/plist/figures/wishing_well_butterfly3.png"));

    auto* package = dynamic_cast<PackageCandySprite*>(add(0, 2, 143));
    ASSERT_NE(package, nullptr);
    // A new package starts at depth 4, also with "normal" playing.
    EXPECT_EQ(package->depth, 4);
    EXPECT_EQ(package->timeline->getPlayingAnimation(), "normal");
    for (const char* name : {"first", "second", "third"}) {
        EXPECT_TRUE(package->timeline->hasAnimation(name)) << name;
    }

    for (int kind : {129, 130, 131, 132}) {
        auto* door = dynamic_cast<DoorCandySprite*>(add(4, 0, kind));
        ASSERT_NE(door, nullptr) << kind;
        EXPECT_FALSE(door->isOpen);
        EXPECT_FALSE(door->timeline->isPlaying()) << kind;
        // Two properties cross over the four kinds: 129 is small without an overlay, 130 small
        // with one, 131 large without and 132 large with one. Each door starts closed, its
        // timeline stopped and any overlay hidden.
        const bool source = kind == 130 || kind == 132;
        EXPECT_EQ(door->overlay != nullptr, source) << kind;
        if (door->overlay) {
            EXPECT_FALSE(door->overlay->isVisible());
        }
        EXPECT_EQ(door->isLarge, kind >= 131);
    }
}

TEST_F(LooksTest, FoxPlaysNormalAndStaysVisibleWithoutItsSkeleton) {
    auto* fox = dynamic_cast<FoxCandySprite*>(add(3, 3, 127));
    ASSERT_NE(fox, nullptr);
    ASSERT_NE(fox->skeleton, nullptr);
    EXPECT_EQ(fox->skeleton->getParent(), fox);
    // Both outcomes are accepted, since the skeleton may fail to load. The node exists either way,
    // and without its data the still image must be visible in its place.
    if (fox->skeleton->isLoaded()) {
        EXPECT_EQ(fox->skeleton->getCurrentAnimation(0), "normal");
    } else {
        EXPECT_TRUE(shows(fox, FoxCandySprite::kStillImage));
    }
    // The fox refuses a blast from a special piece: explode returns false.
    EXPECT_FALSE(fox->explode(ExplosionReason::BySpecial, CandyAndTargetID::None));
}

TEST_F(LooksTest, OreTilesFollowTheirNeighbours) {
    // A 3 in the second string matches either digit. Here the first four digits have to be equal
    // and the last four are free; in the next line the first digit differs.
    EXPECT_TRUE(OreCandySprite::isKindSame("01001010", "01003333"));
    EXPECT_FALSE(OreCandySprite::isKindSame("11001010", "01003333"));
    EXPECT_EQ(OreCandySprite::tileForMask(0xFF), 20) << "surrounded on all eight sides";
    EXPECT_EQ(OreCandySprite::tileForMask(0), 19);
    // The lowest bit of the mask is the first character of the pattern, so the binary literal
    // reads backwards: 0b00000010 becomes "01000000".
    EXPECT_EQ(OreCandySprite::tileForMask(0b00000010), 1) << "right only: 01000000";
    EXPECT_EQ(OreCandySprite::tileForMask(0b00001111), 47) << "11110000";

    auto* gold = dynamic_cast<OreCandySprite*>(add(7, 7, 103));
    ASSERT_NE(gold, nullptr);
    // Ore tiles hang from their corner, unlike the pieces in the table test, which are anchored at
    // their centre.
    EXPECT_EQ(gold->getAnchorPoint(), (engine::Vec2{0, 0}));
    const std::string decor = gold->decorNode->getSpriteFrameName();
    EXPECT_TRUE(decor == "image/plist/figures/gold_2.png" ||
                decor == "image/plist/figures/gold_3.png")
        << decor;
    // Takes the same neighbour mask as tileForMask, so 0xFF leads to tile 20 and to the frame
    // ground_20.png.
    gold->changeImage(0xFF);
    EXPECT_EQ(gold->groundNode->getSpriteFrameName(), "image/plist/figures/ground_20.png");
    auto* ground = dynamic_cast<OreCandySprite*>(add(7, 8, 102));
    // rfind with position 0 can match only at the very start, so a result of 0 means the name
    // begins with this prefix. The number after it is left open.
    EXPECT_EQ(ground->decorNode->getSpriteFrameName().rfind("image/plist/figures/ground_decor_", 0),
              0u);
}

}  // namespace
