#pragma once

#include <array>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class Sprite;
class Timeline;
}  // namespace engine

// One playable effect: the layout file of an effect kind with its timeline and up to three
// particle emitters. Effects are made ahead of time and recycled by the effects pool
// (SpawnManager), so building one does the loading and showEffect() only (re)starts what
// was built: the timeline from its first frame and the emitters from the beginning.
//
// The emitters are the children "particle_bg" (held back until the effect is shown, and
// drawn with the particle texture of the colour index when one is set), "Particle_1" and
// "Particle_3"; the child "sprite" shows the piece image of the paw and maker kinds. Every
// one of them may be missing from a layout.
class EffectNode : public engine::Node {
public:
    // Kinds 0..94; 0, 85 and any kind outside the table have no layout (an empty effect).
    static constexpr int kKindCount = 95;
    static constexpr int kFirstPawKind = 35;
    static constexpr int kLastPawKind = 40;
    static constexpr int kFirstMakerKind = 54;
    static constexpr int kLastMakerKind = 60;

    // Sprite frames of the paw effects 35..40 (index kind - 35) and of the maker effects
    // 54..60 (index kind - 54), and the particle images of the colours 1..6 (index 0: none).
    static const std::array<const char*, 6> mPawNames1;
    static const std::array<const char*, 7> mMakerNames;
    static const std::array<const char*, 7> szParticleTextureNames;

    static EffectNode* create();

    // Builds the effect of `kind`; a kind below 1 (or without a layout) stays an empty
    // node. Answers true: a missing layout or child is skipped, not an error.
    bool initWithKind(int kind);
    // Starts playing: the timeline from frame 0 (looping for the looping kinds or when the
    // loop flag is set), the emitters from the start, with the positioning and the colour
    // texture of the kind.
    void showEffect();

    int getKind() const { return kind_; }
    // Set by the pool for the effects it hands out as looping.
    void setLoop(bool loop) { loop_ = loop; }
    bool isLoop() const { return loop_; }
    // 0 none, 1..6 the candy colour the background particles take.
    void setColorIndex(int color) { colorIndex_ = color; }
    int getColorIndex() const { return colorIndex_; }

    engine::Timeline* getTimeline() const { return timeline_.get(); }
    engine::Node* getRootNode() const { return rootNode_; }
    engine::ParticleSystem* getParticleBg() const { return particleBg_; }
    engine::ParticleSystem* getParticle1() const { return particle1_; }
    engine::ParticleSystem* getParticle3() const { return particle3_; }
    engine::Sprite* getSprite() const { return sprite_; }

    // ----- the kind table
    // The layout file of a kind ("Effect/efx_die_normal_candy_back.csb"), or empty.
    static std::string layoutFile(int kind);
    // Whether the kind's timeline loops by itself (without the pool's loop flag).
    static bool loopsByKind(int kind);
    // The frame the "sprite" child shows for the kind, or null.
    static const char* spriteFrameFor(int kind);
    // The particle image of a colour 1..6, or null.
    static const char* particleTextureFor(int color);

protected:
    EffectNode() = default;
    ~EffectNode() override;

private:
    void findParts();
    void restartEmitters();
    void applyPositioning();

    int kind_ = 0;
    bool loop_ = false;
    engine::RefPtr<engine::Timeline> timeline_;
    engine::Node* rootNode_ = nullptr;  // the layout tree, a child of this node
    engine::ParticleSystem* particleBg_ = nullptr;
    engine::ParticleSystem* particle1_ = nullptr;
    engine::ParticleSystem* particle3_ = nullptr;
    int colorIndex_ = 0;
    engine::Sprite* sprite_ = nullptr;
};
