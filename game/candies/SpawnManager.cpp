/*
 * Makes and keeps the objects that play uses up quickly: pieces, effects, score labels and
 * animation nodes. Pieces are recorded in a map with one reference each until they are dropped
 * singly or by board. Effects and labels circulate through pools by ownership: a pool holds one
 * reference to each entry, spawning hands that reference to the caller, and returning gives it
 * back without a retain or release. When a scene subtree ends early, reclaimHandedOut finds the
 * entries whose return will no longer run and takes them back.
 */
#include "game/candies/SpawnManager.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/ParticleSystem.h"
#include "engine/content/Sprite.h"
#include "engine/content/TextureCache.h"
#include "engine/core/FileSystem.h"
#include "game/base/EffectNode.h"
#include "game/candies/CandyFactory.h"
#include "game/candies/CandySprite.h"
#include "game/candies/FactoryTables.h"

SpawnManager* SpawnManager::_instance = nullptr;

namespace {

// What preloadResources() keeps ready: kind and count.
struct PoolFill {
    int kind;
    std::int32_t count;
};
// Each count is a level to fill up to, 504 effects in all. Kinds 73-78 are the colour bomb's
// beams, 72 plus the colour, and 79 is its spark.
constexpr PoolFill kStartFills[] = {
    {1, 200}, {25, 16}, {26, 16}, {27, 16}, {28, 16}, {73, 30}, {74, 30},
    {75, 30}, {76, 30}, {77, 30}, {78, 30}, {80, 30}, {79, 30},
};
constexpr PoolFill kLevelFills[] = {{1, 200}, {80, 30}};
constexpr std::int32_t kLabelFill = 16;

// Effects, piece looks and animations are built during play from the layouts of these
// folders. Each is read at start-up, with the particle lists and images it names, and the
// images effects take by colour, so that play never waits on the disk.
constexpr std::array<std::string_view, 2> kPlayLayoutFolders = {"Effect", "character"};

void preloadPlayLayouts() {
    for (std::string_view folder : kPlayLayoutFolders) {
        for (const std::string& path : engine::FileSystem::instance().listFolder(folder, ".csb")) {
            engine::LayoutLoader::instance().preload(path);
        }
    }
    for (int color = 1; color <= 6; ++color) {
        // A colour may have no image of its own, so a null name is skipped.
        if (const char* image = EffectNode::particleTextureFor(color)) {
            engine::TextureCache::instance().getTexture(image);
        }
    }
}

}  // namespace

// Created on first use, without a lock. After destroyInstance the next call builds a new, empty
// manager.
SpawnManager* SpawnManager::getInstance() {
    if (!_instance) {
        _instance = new SpawnManager();
    }
    return _instance;
}

void SpawnManager::destroyInstance() {
    delete _instance;
    _instance = nullptr;
}

SpawnManager::SpawnManager() {
    for (List<EffectNode*>& pool : pools_) {
        pool = List<EffectNode*>(kPoolRoom);
    }
    clear();
}

SpawnManager::~SpawnManager() {
    clear();
    // The map is moved out before the releases, so a piece that calls back into dropPieceReference
    // as it dies cannot disturb the loop.
    auto held = std::move(pieces_);
    for (auto& [key, piece] : held) {
        piece->release();
    }
}

// ----- pieces

CandySprite* SpawnManager::spawnCandySprite(CandyAndTargetID kind, Board* board, int) {
    CandySprite* piece = createCandyForKind(idValue(kind));
    // This reference belongs to the map entry and is given up only by the two drop functions or
    // the destructor, so the caller gets a pointer it does not own.
    piece->retain();
    pieces_[piece] = piece;
    piece->initWithType(kind, board);
    piece->setRotation(0);
    piece->setVisible(true);
    return piece;
}

// A piece not in the map is ignored, so a second call for the same piece does not release it
// twice.
void SpawnManager::dropPieceReference(CandySprite* piece) {
    auto it = pieces_.find(piece);
    if (it == pieces_.end()) {
        return;
    }
    pieces_.erase(it);
    piece->release();
}

void SpawnManager::dropPieceReferences(const Board* board) {
    // Releases wait until the walk over the map is finished, because a dying piece may lead to
    // further changes in it.
    std::vector<CandySprite*> dropped;
    for (auto it = pieces_.begin(); it != pieces_.end();) {
        if (it->second->board == board) {
            dropped.push_back(it->second);
            it = pieces_.erase(it);
        } else {
            ++it;
        }
    }
    for (CandySprite* piece : dropped) {
        piece->board = nullptr;  // the board is going away under it
        piece->release();
    }
}

bool SpawnManager::holdsPiece(const CandySprite* piece) const {
    return pieces_.count(piece) > 0;
}

// ----- effects

EffectNode* SpawnManager::makeEffect(int kind) {
    EffectNode* effect = EffectNode::create();
    effect->initWithKind(kind);
    effect->retain();  // the caller's (or the pool's) reference
    return effect;
}

EffectNode* SpawnManager::spawnEffect(int kind) {
    if (!isPooledKind(kind)) {
        return nullptr;
    }
    List<EffectNode*>& pool = pools_[kind];
    if (!pool.empty()) {
        // Taken from the end, so nothing has to shift. The pool's reference passes to the caller
        // with the effect, which is why there is no retain here, unlike for a new one.
        EffectNode* effect = pool[pool.count() - 1];
        pool.removeAt(pool.count() - 1);
        return effect;
    }
    return makeEffect(kind);
}

EffectNode* SpawnManager::spawnFiveExplosionEffect(int kind) {
    if (kind < 1) {
        return nullptr;
    }
    // Kinds above the pooled range are built new each time. The loop flag is set for both, and
    // returnEffect clears it again for pooled ones.
    EffectNode* effect = isPooledKind(kind) ? spawnEffect(kind) : makeEffect(kind);
    effect->setLoop(true);
    return effect;
}

EffectNode* SpawnManager::spawnCandyExplosionEffect(ExplosionAnimType type, CandyAndTargetID kind) {
    if (type != ExplosionAnimType::Candy) {
        return nullptr;
    }
    const int effectKind = explosionEffectKind(idValue(kind));
    // Zero from the table means that the kind has no explosion effect.
    return effectKind ? spawnEffect(effectKind) : nullptr;
}

EffectNode* SpawnManager::createEffect(int kind, bool keep) {
    if (kind < 1) {
        return nullptr;
    }
    EffectNode* effect = EffectNode::create();
    effect->initWithKind(kind);
    // With keep the caller holds a reference of its own and has to give it up; without it none is
    // added for the caller.
    if (keep) {
        effect->retain();
    }
    return effect;
}

// Takes over the caller's reference, so each spawned effect may be returned only once. It does not
// detach the effect: callers remove it from its parent first.
void SpawnManager::returnEffect(EffectNode* effect) {
    if (!effect) {
        return;
    }
    if (!isPooledKind(effect->getKind())) {
        return;  // kinds outside the pools are not taken back
    }
    effect->stopAllActions();
    // The next caller gets it as new: whatever the last one set is cleared.
    effect->setLoop(false);
    effect->setColorIndex(0);
    effect->setVisible(false);
    push(pools_[effect->getKind()], effect);
}

namespace {

// Besides its parent, an effect or label holding one more reference once its actions are
// stopped still holds the one the factory handed out: the end that would have given it back
// will not run any more.
bool owesReference(const engine::Node& node) {
    return node.getReferenceCount() > 1;
}

// Parents are listed before their children, which is the order reclaimHandedOut relies on when it
// walks the list backwards. The root itself is not listed.
void collectPooled(engine::Node* node, std::vector<engine::Node*>& out) {
    for (engine::Node* child : node->getChildren()) {
        if (dynamic_cast<EffectNode*>(child) || dynamic_cast<engine::Label*>(child)) {
            out.push_back(child);
        }
        collectPooled(child, out);
    }
}

void giveBack(engine::Node* node) {
    SpawnManager* factory = SpawnManager::peekInstance();
    node->stopAllActions();
    // With only the parent's reference left, the node is already accounted for and goes when its
    // parent does.
    if (!owesReference(*node)) {
        return;
    }
    // Holds the node through the removal and a possible last release, so that it is destroyed only
    // when this function ends.
    engine::RefPtr<engine::Node> keep(node);
    node->removeFromParentAndCleanup(true);
    node->setVisible(false);
    auto* effect = dynamic_cast<EffectNode*>(node);
    // Other kinds must take the release below: returnEffect would turn them away without giving up
    // their reference.
    const bool pooledKind = effect && effect->getKind() >= SpawnManager::kFirstPooledKind &&
                            effect->getKind() <= SpawnManager::kLastPooledKind;
    if (pooledKind && factory) {
        factory->returnEffect(effect);
    } else if (auto* label = dynamic_cast<engine::Label*>(node); label && factory && !effect) {
        factory->returnScoreLabel(label);
    } else {
        node->release();
    }
}

}  // namespace

void SpawnManager::reclaimHandedOut(engine::Node* root) {
    // Gathered in full before anything is removed, as giveBack changes the child lists being
    // walked.
    std::vector<engine::Node*> found;
    collectPooled(root, found);
    // Deepest last: a label inside an effect goes before the effect holding it.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        giveBack(*it);
    }
}

void SpawnManager::push(List<EffectNode*>& pool, EffectNode* effect) {
    // The pool grows by its own step rather than the list's default.
    if (pool.count() >= pool.capacity()) {
        // Only pointers move to the larger list, so no reference counts change.
        List<EffectNode*> grown(pool.capacity() + kPoolGrowth);
        for (EffectNode* kept : pool) {
            grown.add(kept);
        }
        pool = std::move(grown);
    }
    pool.add(effect);
}

std::int32_t SpawnManager::pooledEffectCount(int kind) const {
    return isPooledKind(kind) ? pools_[kind].count() : 0;
}

std::int32_t SpawnManager::poolCapacity(int kind) const {
    return isPooledKind(kind) ? pools_[kind].capacity() : 0;
}

// ----- score labels

engine::Label* SpawnManager::createScoreLabel(int points) {
    // The added reference is the one that later travels between the caller and the label pool.
    engine::Label* label = engine::Label::createWithTTF(std::to_string(points), kScoreFont,
                                                        kScoreFontSize, engine::TextAlign::Center);
    label->retain();
    return label;
}

engine::Label* SpawnManager::spawnScoreLabel(int points) {
    if (labels_.empty()) {
        return createScoreLabel(points);
    }
    engine::Label* label = labels_[labels_.count() - 1];
    labels_.removeAt(labels_.count() - 1);
    // Only text and opacity are reset on a reused label; position, scale and the rest are up to
    // the caller.
    label->setString(std::to_string(points));
    label->setOpacity(255);
    return label;
}

void SpawnManager::returnScoreLabel(engine::Label* label) {
    if (label) {
        // The caller's reference becomes the pool's, so the label must not be used or released by
        // the caller afterwards.
        labels_.add(label);
    }
}

// ----- animations

engine::Node* SpawnManager::createAnimationSprite(AnimationSpriteType type) {
    const std::string_view name = animationSpriteName(static_cast<std::int32_t>(type));
    if (name.empty()) {
        return nullptr;
    }
    // The length is tested first because size() - 4 would wrap around for a shorter name and make
    // substr throw. Anything that is not a layout is taken as a sprite frame.
    if (name.size() < 4 || name.substr(name.size() - 4) != ".csb") {
        return engine::Sprite::createWithSpriteFrameName(name);
    }
    engine::Node* node = engine::loadLayout(name);
    engine::Timeline* timeline = engine::loadTimeline(name);
    node->runAction(timeline);
    timeline->playFrom(0, true);
    if (auto* particles = node->findChildByName<engine::ParticleSystem>("Particle_1")) {
        particles->setPositionType(engine::ParticleSystem::PositionType::Grouped);
    }
    return node;
}

// ----- pools

void SpawnManager::fillPool(int kind, std::int32_t count) {
    // Tops up to the count instead of adding it: a pool holding 150 with a count of 200 gets 50
    // more. The kind indexes the pools unchecked, so the fill tables may name pooled kinds only.
    List<EffectNode*>& pool = pools_[kind];
    while (pool.count() < count) {
        push(pool, makeEffect(kind));
    }
}

void SpawnManager::fillLabels(std::int32_t count) {
    while (labels_.count() < count) {
        labels_.add(createScoreLabel(0));
    }
}

void SpawnManager::preloadResources() {
    preloadPlayLayouts();
    for (const PoolFill& fill : kStartFills) {
        fillPool(fill.kind, fill.count);
    }
    fillLabels(kLabelFill);
}

// Refills kinds 1 and 80 and the labels to their starting levels; where nothing is lacking it
// builds nothing.
void SpawnManager::rePreloadResources() {
    for (const PoolFill& fill : kLevelFills) {
        fillPool(fill.kind, fill.count);
    }
    fillLabels(kLabelFill);
}

// Drops what lies in the pools at this moment. Effects and labels still handed out are not in them
// and keep their references, and the piece map is left to the destructor.
void SpawnManager::clear() {
    for (List<EffectNode*>& pool : pools_) {
        for (EffectNode* effect : pool) {
            effect->release();
        }
        pool = List<EffectNode*>(kPoolRoom);
    }
    for (engine::Label* label : labels_) {
        label->release();
    }
    labels_ = List<engine::Label*>(kPoolRoom);
}
