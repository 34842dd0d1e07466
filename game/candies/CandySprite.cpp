#include "game/candies/CandySprite.h"

#include <vector>

#include "engine/content/LayoutLoader.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "game/base/EffectNode.h"
#include "game/base/Math.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/board/TargetCollection.h"
#include "game/board/TargetSink.h"
#include "game/candies/PieceImages.h"
#include "game/candies/SpawnManager.h"

namespace {

constexpr int kFlashZ = 3;
constexpr std::int32_t kConvertScore = 100;
constexpr std::int32_t kSpecialHitScore = 50;
constexpr float kExplosionLifetime = 2.0f;
constexpr float kConvertEffectLifetime = 1.0f;
constexpr float kConvertEffectScale = 0.5f;
constexpr int kCommonBurstEffect = 17;
constexpr int kFlashEffect = 80;
constexpr float kMaxBounceTime = 0.2f;
constexpr float kMaxBounceHeight = 10.0f;

// Sound effect numbers of the death sounds.
constexpr int kGooBreakSound = 21;
constexpr int kChainDestroySound = 13;
constexpr int kMatch3Sound = 44;
constexpr int kMatchKeySound = 49;

bool isPlain(std::int32_t kind) {
    return kind >= 1 && kind <= 6;
}

// Kinds whose own explosion decides whether and when they die; `explode` leaves their
// state alone.
bool decidesForItself(std::int32_t kind) {
    return (kind >= 92 && kind <= 101) || (kind >= 104 && kind <= 109) ||
           (kind >= 111 && kind <= 118) || (kind >= 129 && kind <= 143) ||
           (kind >= 71 && kind <= 76);
}

// Overlay and cover kinds live in a cell's fixed pieces or on a piece, not in `pieces` (unless
// a level placed one as a start piece).
bool livesOutsidePieces(std::int32_t kind) {
    return kind == 104 || (kind >= 133 && kind <= 143);
}

int deathSound(std::int32_t kind) {
    if (kind == 104) {
        return kGooBreakSound;
    }
    if (kind == 141) {
        return kChainDestroySound;
    }
    if (isPlain(kind)) {
        return kMatch3Sound;
    }
    return kind == 110 ? kMatchKeySound : 0;
}

void addScore(const Board* board, std::int32_t points) {
    if (TargetSink* bar = targetSinkOf(board)) {
        bar->addScore(points);
    }
}

bool endsWith(std::string_view name, std::string_view suffix) {
    return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

}  // namespace

CandySprite::Bounce CandySprite::landingBounce(std::int32_t rows, std::int32_t row) {
    if (rows <= 0) {
        return {};
    }
    const float share = float(rows - row) / float(rows);
    return {kMaxBounceTime * share, kMaxBounceHeight * share};
}

CandySprite* CandySprite::create() {
    auto* piece = new CandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

CandySprite::CandySprite() = default;
CandySprite::~CandySprite() = default;

bool CandySprite::initWithType(CandyAndTargetID kind, Board* owningBoard) {
    type = kind;
    board = owningBoard;
    updateImage();
    return true;
}

void CandySprite::setType(CandyAndTargetID kind) {
    type = kind;
    updateImage();
}

CandyAndTargetID CandySprite::getType() const {
    return type;
}

void CandySprite::setPreType(CandyAndTargetID kind) {
    type = kind;
}

bool CandySprite::explode(ExplosionReason reason, CandyAndTargetID by) {
    if (state == CandyState::Exploding) {
        return false;
    }
    if (!decidesForItself(idValue(type))) {
        state = CandyState::Exploding;
    }
    if (row == -1 || col == -1) {
        return false;
    }
    const auto value = static_cast<std::int32_t>(reason);
    if (reason == ExplosionReason::ByDefault || reason == ExplosionReason::BySpecial) {
        return explodeSelf(reason, CandyAndTargetID::None);
    }
    if (reason == ExplosionReason::ByNeighbor) {
        return explodeSelf(ExplosionReason::ByNeighbor, by);
    }
    if (value >= 16 && value <= 35) {
        // The even member of a combination pair sets off the combined blast around the
        // piece; the odd member (the partner) only reacts.
        if (value % 2 == 0 && board) {
            board->explodeCandiesSpecially(row, col, reason, false);
        }
        return explodeSelf(reason, CandyAndTargetID::None);
    }
    return false;
}

bool CandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID) {
    const bool absorbed = isPlain(idValue(type)) && hitRandomCannon();
    if (!absorbed) {
        playExplosionAnimation(true);
        if (reason == ExplosionReason::BySpecial || reason == ExplosionReason::ByCannon) {
            addScore(board, kSpecialHitScore);
            if (board) {
                board->praiseScore += kSpecialHitScore;
                board->showScoreLabel(kSpecialHitScore, getPosition(), matchColor(idValue(type)));
            }
        }
        // A piece that is itself a level target counts as it goes.
        TargetCollection::collectPiece(*this);
    }
    onDeath();
    exploded = true;
    return true;
}

void CandySprite::playExplosionAnimation(bool ownKind) {
    if (!board) {
        return;
    }
    SpawnManager* factory = SpawnManager::getInstance();
    const std::int32_t kind = idValue(type);
    EffectNode* effect = factory->spawnCandyExplosionEffect(ExplosionAnimType::Candy,
                                                            toCandyId(ownKind ? kind : kind % 10));
    if (effect) {
        effect->setTag(kind);
    }
    board->showEffect(effect, getPosition(), kExplosionLifetime, 1.0f);
    if (!ownKind || isPlain(kind)) {
        board->showEffect(factory->spawnEffect(kCommonBurstEffect), getPosition(),
                          kExplosionLifetime, 1.0f);
    }
}

void CandySprite::onDeath() {
    const std::int32_t kind = idValue(type);
    if (const int sound = deathSound(kind)) {
        SoundManager::playEffectSound(sound);
    }
    // Overlays live in their cell's fixed pieces, not among the board's pieces, but a level
    // may also place one of their kinds as a start piece, which does live there: a dead
    // piece left among them would be read after the factory has let it go.
    if (!livesOutsidePieces(kind) || (board && board->pieces.contains(this))) {
        destroy();
    }
    removeFromParent();
    runDelayedRelease();
}

// The piece is out of the scene now, where its own actions would wait for it to enter
// again; the release therefore runs unpaused through the action manager.
void CandySprite::runDelayedRelease() {
    CandySprite* self = this;
    auto* release = engine::Sequence::create(
        engine::DelayTime::create(kAfterDeathLifetime), engine::CallFunc::create([self] {
            SpawnManager::getInstance()->dropPieceReference(self);
        }));
    engine::Director::getInstance()->getActionManager()->addAction(release, this, false);
}

void CandySprite::destroy() {
    if (board) {
        board->pieces.remove(this);
        board->forgetPiece(this);
        PieceCoord::touch();
    }
}

CandySprite* CandySprite::convert(CandyAndTargetID to, bool withFlash) {
    addScore(board, kConvertScore);
    Board* target = board;
    const std::int32_t r = row;
    const std::int32_t c = col;
    const engine::Vec2 at = getPosition();
    // What lies under the piece (jelly, chains) takes the hit of the conversion.
    if (Cell* cell = getCell()) {
        cell->onCandyExplosion(ExplosionReason::ByDefault);
    }
    retain();  // removing it from its parent may drop the last reference but the factory's
    removeFromParent();
    destroy();
    // Nobody dies here, but the replaced piece is done with: it goes the way of a dead one.
    runDelayedRelease();
    release();
    if (!target) {
        return nullptr;
    }
    SpawnManager* factory = SpawnManager::getInstance();
    target->showEffect(
        factory->spawnCandyExplosionEffect(ExplosionAnimType::Candy, CandyAndTargetID::LBomb), at,
        kConvertEffectLifetime, kConvertEffectScale);
    CandySprite* fresh = target->addNewCandy(r, c, to, 0);
    if (withFlash && fresh && target->getCandy(r, c)) {
        if (EffectNode* flash = factory->spawnFiveExplosionEffect(kFlashEffect)) {
            const engine::Size size = fresh->getContentSize();
            flash->setPosition(size.width / 2, size.height / 2);
            fresh->addChild(flash, kFlashZ);
            flash->showEffect();
            flash->release();  // the new piece owns it now
        }
    }
    return fresh;
}

void CandySprite::propagateToNeighbors() {
    if (!board) {
        return;
    }
    const IntVec2 around[4] = {{row - 1, col}, {row + 1, col}, {row, col + 1}, {row, col - 1}};
    for (const IntVec2& at : around) {
        if (Cell* cell = board->getCell(at.row, at.col)) {
            cell->explode(ExplosionReason::ByNeighbor, false, type);
        }
    }
}

bool CandySprite::startMove() {
    if (state == CandyState::Moving || path.empty()) {
        return false;
    }
    state = CandyState::Moving;
    stopAllActions();
    std::vector<engine::FiniteTimeAction*> steps;
    if (delaySteps > 0) {
        steps.push_back(engine::DelayTime::create(float(delaySteps) * kStepDuration));
    }
    steps.push_back(engine::DelayTime::create(kStepDuration));
    for (const IntVec2* cell : path) {
        const Cell* square = board ? board->getCell(cell->row, cell->col) : nullptr;
        if (square && square->portalExit >= 1) {
            steps.push_back(engine::Place::create(cellCenter(cell->row - 1, cell->col)));
        }
        steps.push_back(engine::MoveTo::create(kStepDuration, cellCenter(cell->row, cell->col)));
    }
    steps.push_back(engine::CallFunc::create([this] { endMove(); }));
    runAction(engine::Sequence::create(steps));
    clearPath();
    // The wait belonged to this entry; a later fall of the same piece starts afresh.
    delaySteps = 0;
    return true;
}

void CandySprite::endMove() {
    state = CandyState::Idle;
    const std::int32_t kind = idValue(type);
    const Cell* cell = getCell();
    if (kind >= 106 && kind <= 109 && cell && cell->isDropExit) {
        explodeSelf(ExplosionReason::ByDefault, CandyAndTargetID::None);
        return;  // collected: it left the board and bounces nowhere
    }
    if (!path.empty()) {
        startMove();
        return;
    }
    playLandingBounce();
}

void CandySprite::playLandingBounce() {
    // A piece out of the scene would keep its bounce, and the board's account, forever.
    if (!board || !getParent()) {
        return;
    }
    const Bounce bounce = landingBounce(board->rows, row);
    // The board is not at rest while the piece bounces. A bounce that is cut short (the
    // piece falls again, a swap takes it) releases its ticket as its action goes.
    BoardActivity::Ticket settling = board->beginWork(Work::Bounce);
    runAction(engine::Sequence::create(
        engine::JumpBy::create(bounce.duration, {0, 0}, bounce.height, 1),
        engine::CallFunc::create([settling]() mutable { settling.done(); })));
}

engine::Vec2 CandySprite::cellCenter(std::int32_t r, std::int32_t c) const {
    return board ? board->getCellCenter(r, c) : engine::Vec2{};
}

void CandySprite::addPathStep(IntVec2 cell) {
    pathCells_.push_back(std::make_unique<IntVec2>(cell));
    path.add(pathCells_.back().get());
}

CandySprite* CandySprite::remainingCover(const CandySprite* gone) const {
    // The outer cover was added last; looking from the back finds the outermost one left.
    const std::vector<engine::Node*>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* other = dynamic_cast<CandySprite*>(*it);
        if (other && other != gone && other->owner == this) {
            return other;
        }
    }
    return nullptr;
}

CandySprite* CandySprite::findCover(CandyAndTargetID kind) const {
    const std::int32_t wanted = idValue(kind);
    for (engine::Node* child : getChildren()) {
        auto* other = dynamic_cast<CandySprite*>(child);
        if (!other || other->owner != this) {
            continue;
        }
        const std::int32_t id = idValue(other->getType());
        const bool holder =
            wanted == idValue(CandyAndTargetID::Tooth) && id >= wanted && id <= wanted + 2;
        if (id == wanted || holder) {
            return other;
        }
    }
    return nullptr;
}

void CandySprite::clearPath() {
    path.clear();
    pathCells_.clear();
}

Cell* CandySprite::getCell() const {
    return board ? board->getCell(row, col) : nullptr;
}

CandySprite* CandySprite::getRandomCandySprite() const {
    if (!board || board->rows < 1 || board->cols < 1) {
        return nullptr;
    }
    const std::int32_t rows = board->rows;
    const std::int32_t cols = board->cols;
    const std::int32_t startRow = Math::random(rows);
    const std::int32_t startCol = Math::random(cols);
    const std::int32_t start = startRow * cols + startCol;
    for (std::int32_t visit = 0; visit < rows * cols; ++visit) {
        const std::int32_t index = (start + visit) % (rows * cols);
        const std::int32_t r = index / cols;
        const std::int32_t c = index % cols;
        const Cell* cell = board->getCell(r, c);
        if (!cell || cell->isHole || cell->isBlocked()) {
            continue;
        }
        CandySprite* piece = board->getCandy(r, c);
        if (piece && !piece->isCovered() && isPlain(idValue(piece->getType())) &&
            piece->state == CandyState::Idle) {
            return piece;
        }
    }
    return nullptr;
}

void CandySprite::showLighteningEffect(float delay) {
    EffectNode* flash = SpawnManager::getInstance()->spawnEffect(kFlashEffect);
    if (!flash) {
        return;
    }
    flash->setScale(board ? board->pieceScale : 1.0f);
    const engine::Size size = getContentSize();
    flash->setPosition(size.width / 2, size.height / 2);
    flash->showEffect();
    addChild(flash, kFlashZ);
    // The piece may die before the flash ends (a colour bomb's target explodes under its
    // flash), and a dead piece's own actions never run again: the board times the flash,
    // holding the piece meanwhile, so the flash always goes back to the pool.
    engine::RefPtr<CandySprite> holder(this);
    auto* done = engine::CallFunc::create([flash, holder] {
        flash->removeFromParent();
        SpawnManager::getInstance()->returnEffect(flash);
    });
    engine::Node* timer = engine::Node::create();
    if (board && board->effectLayer) {
        board->effectLayer->addChild(timer);
    } else {
        addChild(timer);
    }
    timer->runAction(engine::Sequence::create(engine::DelayTime::create(delay), done,
                                              engine::RemoveSelf::create()));
}

void CandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showImageOrLayout(pieceImageName(idValue(type)));
}

void CandySprite::showImageOrLayout(std::string_view name) {
    if (name.size() < 5) {
        return;
    }
    if (endsWith(name, ".png")) {
        removeAllChildren();
        lookLayout_ = nullptr;
        lookTimeline_ = nullptr;
        setSpriteFrame(name);
        setAnchorPoint({0.5f, 0.5f});
        return;
    }
    if (endsWith(name, ".csb")) {
        setSpriteFrame(kTransparentImage);
        addLookLayout(name);
        // Frost and seeds grow in once; everything else keeps moving.
        const std::int32_t kind = idValue(type);
        if (lookTimeline_) {
            lookTimeline_->playFrom(0, kind != 133 && kind != 104);
        }
    }
}

void CandySprite::showTransparentBase() {
    removeAllChildren();
    lookLayout_ = nullptr;
    lookTimeline_ = nullptr;
    setSpriteFrame(kTransparentImage);
    setAnchorPoint({0.5f, 0.5f});
}

engine::Node* CandySprite::addLookLayout(std::string_view layoutPath, int zOrder) {
    if (lookLayout_) {
        lookLayout_->removeFromParent();
    }
    engine::Node* layout = engine::loadLayout(layoutPath);
    engine::Timeline* timeline = engine::loadTimeline(layoutPath);
    layout->runAction(timeline);
    const engine::Size size = getContentSize();
    layout->setPosition(size.width / 2, size.height / 2);
    addChild(layout, zOrder);
    lookLayout_ = layout;
    lookTimeline_ = timeline;
    return layout;
}

engine::Node* CandySprite::showLayoutLook(std::string_view layout, std::string_view colourImage,
                                          bool loop) {
    showTransparentBase();
    engine::Node* root = addLookLayout(layout);
    lookTimeline_->playFrom(0, loop);
    if (!colourImage.empty()) {
        replaceSpriteChild(root, colourImage);
    }
    return root;
}

void CandySprite::replaceSpriteChild(engine::Node* layout, std::string_view image) {
    if (!layout) {
        return;
    }
    engine::Node* placeholder = layout->findChildByName("sprite");
    engine::Node* parent = placeholder ? placeholder->getParent() : layout;
    auto* colour = engine::Sprite::createWithSpriteFrameName(image);
    if (placeholder) {
        placeholder->setVisible(false);
        colour->setPosition(placeholder->getPosition());
        colour->setScale(placeholder->getScaleX(), placeholder->getScaleY());
        parent->addChild(colour, placeholder->getLocalZOrder());
    } else {
        parent->addChild(colour);
    }
}
