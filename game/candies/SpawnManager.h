#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.h"
#include "game/base/List.h"
#include "game/board/CandyAndTargetID.h"
#include "game/board/ConvertTo.h"

namespace engine {
class Label;
}
class Board;
class CandySprite;
class EffectNode;

// The kinds of explosion animation the factory knows; every caller uses the candy one.
enum class ExplosionAnimType : std::int32_t { Candy = 1 };

// Small looping animations (drop exits, portals, the map marker...).
enum class AnimationSpriteType : std::int32_t {
    DropBox = 1,
    CandyCharacter = 2,
    ConvertBack = 3,
    Wave = 4,
    MarkTop = 5,
    HoleEnter = 6,
    HoleOut = 7,
    TutorialMark = 8,
    TopLevel = 9,
};

// The process-wide factory of pieces and the keeper of reusable effects and score labels.
//
// Effects are built from layout files, which is slow next to handing out one that has
// served already; the pools are filled ahead of time (start-up, level start) so a cascade
// can show dozens of effects in a frame without loading. Pools are stacks: the effect
// returned last is handed out first, while its layout is still warm.
//
// References: a pooled object holds one reference owned by its pool, and handing it out
// passes that reference to the caller, who gives it back (returnEffect, returnScoreLabel)
// or releases it. Every piece made here carries one extra reference held by the factory,
// dropped 2 s after the piece's death (dropPieceReference).
class SpawnManager {
public:
    static constexpr std::int32_t kFirstPooledKind = 1;
    static constexpr std::int32_t kLastPooledKind = 89;
    static constexpr std::int32_t kPoolRoom = 64;
    static constexpr std::int32_t kPoolGrowth = 16;
    static constexpr float kScoreFontSize = 36.0f;
    static constexpr const char* kScoreFont = "Font/BPreplay.ttf";

    static SpawnManager* getInstance();
    // The factory when it exists, without making one (for owners going away at exit).
    static SpawnManager* peekInstance() { return _instance; }
    // Releases everything the factory holds (application exit, test teardown).
    static void destroyInstance();

    // ----- pieces
    CandySprite* spawnCandySprite(CandyAndTargetID kind, Board* board, int unused);
    // Drops the factory's reference on `piece` (once; later calls do nothing).
    void dropPieceReference(CandySprite* piece);
    // Drops the references on every piece of `board` (the board is going away).
    void dropPieceReferences(const Board* board);
    bool holdsPiece(const CandySprite* piece) const;

    // ----- effects
    EffectNode* spawnEffect(int kind);
    EffectNode* spawnFiveExplosionEffect(int kind);
    EffectNode* spawnCandyExplosionEffect(ExplosionAnimType type, CandyAndTargetID kind);
    EffectNode* spawnCandyExplosionEffect(int type, CandyAndTargetID kind) {
        return spawnCandyExplosionEffect(static_cast<ExplosionAnimType>(type), kind);
    }
    EffectNode* createEffect(int kind, bool keep);
    void returnEffect(EffectNode* effect);
    // Conversions show no effect of their own.
    EffectNode* spawnCandyConversionEffect(ConvertTo, int) { return nullptr; }

    // ----- score labels
    engine::Label* createScoreLabel(int points);
    engine::Label* spawnScoreLabel(int points);
    void returnScoreLabel(engine::Label* label);

    engine::Node* createAnimationSprite(AnimationSpriteType type);

    // ----- pools
    void preloadResources();
    void rePreloadResources();
    void clear();
    // Effects ready in the pool of `kind` (0 outside 1-89), and labels ready.
    std::int32_t pooledEffectCount(int kind) const;
    std::int32_t pooledLabelCount() const { return labels_.count(); }
    std::int32_t poolCapacity(int kind) const;

private:
    SpawnManager();
    ~SpawnManager();
    SpawnManager(const SpawnManager&) = delete;
    SpawnManager& operator=(const SpawnManager&) = delete;

    static bool isPooledKind(int kind) {
        return kind >= kFirstPooledKind && kind <= kLastPooledKind;
    }
    EffectNode* makeEffect(int kind);
    void fillPool(int kind, std::int32_t count);
    void fillLabels(std::int32_t count);
    static void push(List<EffectNode*>& pool, EffectNode* effect);

    List<EffectNode*> pools_[kLastPooledKind + 1];  // index 0 unused
    List<engine::Label*> labels_{kPoolRoom};
    std::unordered_map<const CandySprite*, CandySprite*> pieces_;

    static SpawnManager* _instance;
};
