/*
 * Builds one visual effect from a layout file picked by a kind number and replays it on demand.
 * initWithKind() looks the kind up in the tables, loads the layout tree and its timeline, and lets
 * findParts() cache the emitters and the sprite; showEffect() then restarts those cached parts as
 * often as needed. Both phases share the member pointers, and a null rootNode_ marks an empty
 * effect on which showEffect() does nothing. The loop flag and the colour index are read at each
 * showing, so they have to be set before it.
 */
#include "game/base/EffectNode.h"

#include "engine/content/LayoutLoader.h"
#include "engine/content/ParticleSystem.h"
#include "engine/content/Sprite.h"
#include "engine/content/Timeline.h"

namespace {

// Layout file of every effect kind; null where a kind has none.
constexpr std::array<const char*, EffectNode::kKindCount> kLayouts = {
    nullptr,
    "Effect/efx_die_normal_candy_back.csb",
    "Effect/efx_die_normalblock_step.csb",
    "Effect/efx_die_normalblock_full.csb",
    "Effect/efx_die_normalpot1.csb",
    "Effect/efx_die_normalpot3_2.csb",
    "Effect/efx_die_normalpot4.csb",
    "Effect/efx_die_normalpot5.csb",
    "Effect/efx_die_garden1.csb",
    "Effect/efx_die_garden2.csb",
    "Effect/efx_die_garden3.csb",  // 10
    "Effect/efx_die_wired.csb",
    "Effect/efx_die_ore_gold.csb",
    "Effect/efx_act_gold.csb",
    "Effect/efx_die_jelly.csb",
    "Effect/efx_die_jelly.csb",
    "Effect/efx_particle_gamewin_star_done.csb",
    "Effect/efx_die_normal_candy_particle.csb",
    "Effect/efx_die_package.csb",
    "Effect/efx_die_frozen.csb",
    "Effect/efx_die_tooth_step1.csb",  // 20
    "Effect/efx_die_tooth_full.csb",
    "Effect/efx_act_maker_lightening.csb",
    "Effect/efx_act_bonusTime_atlas.csb",
    "Effect/efx_act_gemHouse_Open.csb",
    "Effect/efx_die_hline_explosion.csb",
    "Effect/efx_die_vline.csb",
    "Effect/efx_die_TBomb.csb",
    "Effect/efx_die_XBomb.csb",
    "Effect/efx_act_fly_red.csb",
    "Effect/efx_act_fly_yellow.csb",  // 30
    "Effect/efx_act_fly_blue.csb",
    "Effect/efx_act_fly_green.csb",
    "Effect/efx_act_fly_purple.csb",
    "Effect/efx_act_fly_orange.csb",
    "Effect/efx_die_paw.csb",
    "Effect/efx_die_paw.csb",
    "Effect/efx_die_paw.csb",
    "Effect/efx_die_paw.csb",
    "Effect/efx_die_paw.csb",
    "Effect/efx_die_paw.csb",  // 40
    "Effect/efx_die_rubic_purple_explosing.csb",
    "Effect/efx_die_rubic_orange_explosing.csb",
    "Effect/efx_act_EfxRainbow_line.csb",
    "Effect/particle_convert_back.csb",
    "Effect/efx_die_rubic_1.csb",
    "Effect/efx_die_rubic_2.csb",
    "Effect/efx_target_success_particle.csb",
    "Effect/particle_bonuscircle.csb",
    "Effect/particle_bonusshot.csb",
    "Effect/efx_act_boosterNode_touch.csb",  // 50
    "Effect/efx_die_rubic_rubic.csb",
    "Effect/efx_die_booster_hv.csb",
    "Effect/efx_particle_target_done.csb",
    "Effect/efx_act_maker_making.csb",
    "Effect/efx_act_maker_making.csb",
    "Effect/efx_act_maker_making.csb",
    "Effect/efx_act_maker_making.csb",
    "Effect/efx_act_maker_making.csb",
    "Effect/efx_act_maker_making.csb",
    "Effect/efx_act_maker_making.csb",  // 60
    "Effect/efx_act_garden1_propagate.csb",
    "Effect/efx_die_bomb_rotation.csb",
    "Effect/efx_act_offering_base_step.csb",
    "Effect/efx_die_offering_base_fly.csb",
    "Effect/efx_act_cannon_shutting.csb",
    "Effect/efx_die_canon.csb",
    "Effect/efx_topLevel1.csb",
    "Effect/efx_act_gold1.csb",
    "Effect/particle_cannon_hit.csb",
    "Effect/efx_die_bomb_rotation_piece.csb",  // 70
    "Effect/efx_die_package1.csb",
    "Effect/particle_praise_glow.csb",
    "Effect/eff_rubic_lightening_red.csb",
    "Effect/eff_rubic_lightening_yellow.csb",
    "Effect/eff_rubic_lightening_blue.csb",
    "Effect/eff_rubic_lightening_green.csb",
    "Effect/eff_rubic_lightening_purple.csb",
    "Effect/eff_rubic_lightening_orange.csb",
    "Effect/efx_rubic_lightening_tail.csb",
    "Effect/efx_act_normalcandy_byrubic.csb",  // 80
    "Effect/efx_shuffling.csb",
    "Effect/efx_act_fireFly.csb",
    "Effect/.csb",
    "Effect/.csb",
    nullptr,
    "Effect/efx_dropBox.csb",
    "character/candy_character_init.csb",
    "Effect/particle_convert_back.csb",
    "Effect/wave_effect.csb",
    "Effect/efx_markTop.csb",  // 90
    "Effect/efx_holeEnter.csb",
    "Effect/efx_holeOut.csb",
    "Effect/efx_tutorial_mark.csb",
    "Effect/efx_topLevel.csb",
};

bool inRange(int kind, int first, int last) {
    return kind >= first && kind <= last;
}

// These numbers are positions in kLayouts, so a row inserted into or removed from the table shifts
// what they refer to.
constexpr int kGoldFlightKind = 13;
constexpr int kMakerBeamKind = 22;
constexpr int kFirstFlyKind = 29;
constexpr int kBonusShotKind = 49;
constexpr int kCoinKind = 68;

// The fly trails (29..34), the paws (35..40) and the gold and coin flights keep their
// background particles in the design area while the effect flies.
bool trailsFreely(int kind) {
    // Fly trails and paws are adjacent, so one range covers 29..40; kind 41 already falls outside
    // it.
    return kind == kGoldFlightKind || inRange(kind, kFirstFlyKind, EffectNode::kLastPawKind) ||
           kind == kCoinKind;
}

// Accepts null because a layout may lack the emitter; callers pass the cached pointers without
// testing them.
void setFree(engine::ParticleSystem* emitter) {
    if (emitter) {
        emitter->setPositionType(engine::ParticleSystem::PositionType::Free);
    }
}

}  // namespace

// Ordered by kind and not by figure number: kind 37 gives index 2 and so fig1.
const std::array<const char*, 6> EffectNode::mPawNames1 = {
    "image/plist/figures/force_way_item_fig4.png", "image/plist/figures/force_way_item_fig3.png",
    "image/plist/figures/force_way_item_fig1.png", "image/plist/figures/force_way_item_fig2.png",
    "image/plist/figures/force_way_item_fig5.png", "image/plist/figures/force_way_item_fig9.png",
};

const std::array<const char*, 7> EffectNode::mMakerNames = {
    "image/plist/figures/wishing_well_line3.png",
    "image/plist/figures/wishing_well_paw3.png",
    "image/plist/figures/wishing_well_key3.png",
    "image/plist/figures/wishing_well_butterfly3.png",
    "image/plist/figures/wishing_well_x3.png",
    "image/plist/figures/wishing_well_bomb3.png",
    "image/plist/figures/wishing_well_rainbow3.png",
};

// The null in slot 0 lets a colour serve directly as the index: colour 3 reads blue_1.
const std::array<const char*, 7> EffectNode::szParticleTextureNames = {
    nullptr,
    "image/particlePieces/red_2.png",
    "image/particlePieces/yellow_3.png",
    "image/particlePieces/blue_1.png",
    "image/particlePieces/green_3.png",
    "image/particlePieces/pink_2.png",
    "image/particlePieces/orange_2.png",
};

// Gives a node that is still kind 0 and has no layout; initWithKind() must follow before there is
// anything to show. The result is autoreleased, so a caller that keeps it has to retain it or add
// it to a parent.
EffectNode* EffectNode::create() {
    auto* effect = new EffectNode();
    if (!effect->init()) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

// Defined here, where Timeline is a complete type, because the header only forward-declares the
// type its RefPtr member releases.
EffectNode::~EffectNode() = default;

std::string EffectNode::layoutFile(int kind) {
    // The range tests must come before the lookup they guard, and the null test is needed because
    // a std::string cannot be built from a null pointer.
    if (kind < 0 || kind >= kKindCount || !kLayouts[static_cast<std::size_t>(kind)]) {
        return {};
    }
    return kLayouts[static_cast<std::size_t>(kind)];
}

// True for 22, 29..40 and 49. showEffect() combines this with the loop flag by "or", so
// setLoop(false) does not stop these kinds from looping.
bool EffectNode::loopsByKind(int kind) {
    return inRange(kind, kFirstFlyKind, kLastPawKind) || kind == kBonusShotKind ||
           kind == kMakerBeamKind;
}

// Subtracting the first kind of the range gives the index: 57 is 57 - 54 = 3, the butterfly. Null
// tells findParts() to keep the image that came with the layout.
const char* EffectNode::spriteFrameFor(int kind) {
    if (inRange(kind, kFirstPawKind, kLastPawKind)) {
        return mPawNames1[static_cast<std::size_t>(kind - kFirstPawKind)];
    }
    if (inRange(kind, kFirstMakerKind, kLastMakerKind)) {
        return mMakerNames[static_cast<std::size_t>(kind - kFirstMakerKind)];
    }
    return nullptr;
}

const char* EffectNode::particleTextureFor(int color) {
    if (color < 1 || color > 6) {
        return nullptr;
    }
    return szParticleTextureNames[static_cast<std::size_t>(color)];
}

// Meant to run once per node: a second call with a layout would add another tree beside the first
// and redirect the cached pointers to it.
bool EffectNode::initWithKind(int kind) {
    // Stored before the early return, so an empty effect still reports the kind it was asked for,
    // and before findParts(), which picks the sprite frame by it.
    kind_ = kind;
    const std::string file = layoutFile(kind);
    if (kind < 1 || file.empty()) {
        return true;
    }
    rootNode_ = engine::loadLayout(file);
    addChild(rootNode_);
    timeline_ = engine::loadTimeline(file);
    findParts();
    return true;
}

// The pointers cached here are plain, non-owning ones into the layout tree, so they are valid only
// as long as that tree lives. A name that is not found leaves null, which the later steps test
// for.
void EffectNode::findParts() {
    particleBg_ = rootNode_->findChildByName<engine::ParticleSystem>("particle_bg");
    particle1_ = rootNode_->findChildByName<engine::ParticleSystem>("Particle_1");
    particle3_ = rootNode_->findChildByName<engine::ParticleSystem>("Particle_3");
    if (particleBg_) {
        particleBg_->pauseEmissions();
    }
    sprite_ = rootNode_->findChildByName<engine::Sprite>("sprite");
    if (sprite_) {
        if (const char* frame = spriteFrameFor(kind_)) {
            sprite_->setSpriteFrame(frame);
        }
    }
}

void EffectNode::showEffect() {
    if (!rootNode_) {
        return;
    }
    // Either source is enough to loop, and the result is worked out anew at each showing, so a
    // recycled effect follows its current flag.
    const bool loop = loop_ || loopsByKind(kind_);
    // Taking an effect out of the tree with clean-up stops its timeline; run it again.
    if (timeline_->getTarget() != rootNode_) {
        rootNode_->runAction(timeline_.get());
    }
    timeline_->playFrom(0, loop);
    restartEmitters();
    applyPositioning();
    if (!particleBg_) {
        return;
    }
    // The bonus shot keeps its own texture even when a colour is set. For the other kinds a colour
    // outside 1..6 leaves the emitter's current texture in place.
    if (kind_ != kBonusShotKind) {
        if (const char* texture = particleTextureFor(colorIndex_)) {
            particleBg_->setTexture(texture);
        }
    }
    // Comes last so that the background emitter, paused since findParts(), starts emitting with
    // its position type and texture already settled.
    particleBg_->resumeEmissions();
}

void EffectNode::restartEmitters() {
    for (engine::ParticleSystem* emitter : {particleBg_, particle1_, particle3_}) {
        if (!emitter) {
            continue;
        }
        // A recycled effect plays its bursts again from the start.
        emitter->resetSystem();
    }
}

// Frees emitters by kind; those not named here keep the position type they already have.
void EffectNode::applyPositioning() {
    // Done ahead of the test for particle_bg, so a coin's Particle_1 is freed even in a layout
    // without a background emitter. For kinds 13 and 29..40 it is freed only when there is one.
    if (kind_ == kCoinKind) {
        setFree(particle1_);
    }
    setFree(particle3_);
    if (!particleBg_) {
        return;
    }
    if (trailsFreely(kind_)) {
        setFree(particleBg_);
        setFree(particle1_);
    } else if (kind_ == kBonusShotKind) {
        setFree(particleBg_);
    }
}
