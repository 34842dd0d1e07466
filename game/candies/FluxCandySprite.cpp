#include "game/candies/FluxCandySprite.h"

#include "engine/content/LayoutLoader.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "game/base/Math.h"
#include "game/board/Board.h"
#include "game/candies/ObstacleRules.h"
#include "game/candies/SpawnManager.h"

namespace {

constexpr const char* kBackground = "Effect/candy_init_flux_background_rotation.csb";
constexpr const char* kChangeLayout = "Effect/efx_changing_flux_effect.csb";

void hideChild(engine::Node* holder, const char* name) {
    if (engine::Node* child = holder ? holder->getChildByName(name) : nullptr) {
        child->setVisible(false);
    }
}

}  // namespace

FluxCandySprite* FluxCandySprite::create() {
    auto* piece = new FluxCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

bool FluxCandySprite::initWithType(CandyAndTargetID kind, Board* owningBoard) {
    type = kind;
    board = owningBoard;
    showsSpecial = Math::random(2) != 0;
    specialType = toCandyId(color() + 10 + 10 * Math::random(5));
    updateImage();
    return true;
}

CandyAndTargetID FluxCandySprite::getType() const {
    return showsSpecial ? specialType.get() : toCandyId(color());
}

void FluxCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showTransparentBase();
    addLookLayout(kBackground, 1);
    lookTimeline()->playFrom(0, true);
    changeLayout = engine::loadLayout(kChangeLayout);
    changeTimeline = engine::loadTimeline(kChangeLayout);
    changeLayout->runAction(changeTimeline.get());
    const engine::Size size = getContentSize();
    changeLayout->setPosition(size.width / 2, size.height / 2);
    addChild(changeLayout, 2);
    addFaces();
}

engine::Node* FluxCandySprite::holder(const char* name) const {
    engine::Node* found = changeLayout ? changeLayout->findChildByName(name) : nullptr;
    return found ? found : changeLayout;
}

void FluxCandySprite::addFaces() {
    SpawnManager* factory = SpawnManager::getInstance();
    plainFace = factory->spawnCandySprite(toCandyId(color()), board, 0);
    specialFace = factory->spawnCandySprite(specialType, board, 0);
    // The faces take the piece scale like every piece, while the flux piece around them
    // carries it already: the change layout undoes one of the two, so a face is drawn as
    // large as the candies next to it.
    const float scale = board ? board->pieceScale : 1.0f;
    if (scale > 0) {
        changeLayout->setScale(1.0f / scale);
    }
    engine::Node* shown = changeLayout->findChildByName("fromNode");
    engine::Node* other = changeLayout->findChildByName("toNode");
    hideChild(shown, "from");
    hideChild(other, "to");
    CandySprite* faces[2] = {showsSpecial ? specialFace : plainFace,
                             showsSpecial ? plainFace : specialFace};
    engine::Node* holders[2] = {shown ? shown : changeLayout, other ? other : changeLayout};
    for (int i = 0; i < 2; ++i) {
        faces[i]->setPosition(0, 0);
        faces[i]->setScale(scale);
        holders[i]->addChild(faces[i]);
    }
    if (!other) {
        faces[1]->setVisible(false);  // without its holder the hidden face must not show
    }
}

// The change timeline turns "fromNode" into "toNode": the face shown so far goes into the
// first, the face to come into the second.
void FluxCandySprite::changeState() {
    if (!plainFace || !specialFace || !changeLayout) {
        showsSpecial = !showsSpecial;
        return;
    }
    CandySprite* leaving = showsSpecial ? specialFace : plainFace;
    CandySprite* coming = showsSpecial ? plainFace : specialFace;
    for (CandySprite* face : {leaving, coming}) {
        face->retain();
        face->removeFromParent();
    }
    holder("fromNode")->addChild(leaving);
    holder("toNode")->addChild(coming);
    // Without the layout's holders there is no change to watch: only the new face shows.
    const bool animated = changeLayout->findChildByName("toNode") != nullptr;
    leaving->setVisible(animated);
    coming->setVisible(true);
    leaving->release();
    coming->release();
    if (changeTimeline) {
        changeTimeline->playFrom(0, false);
    }
    showsSpecial = !showsSpecial;
}

bool FluxCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID by) {
    Board* owner = board;
    const std::int32_t r = row;
    const std::int32_t c = col;
    const CandyAndTargetID face = getType();
    // No death of its own: the face that replaces it explodes in its place.
    removeFromParent();
    obstacle::addScore(owner);
    destroy();
    exploded = true;
    releaseLater();
    if (!owner) {
        return false;
    }
    owner->addNewCandy(r, c, face, 0);
    CandySprite* standing = owner->getCandy(r, c);
    return standing ? standing->explodeSelf(reason, by) : false;
}

// A piece that left the board stays valid for the cascade that still holds it; the faces,
// made by the factory too, go with it.
void FluxCandySprite::releaseLater() {
    CandySprite* pieces[] = {this, plainFace, specialFace};
    auto* release = engine::Sequence::create(
        engine::DelayTime::create(kAfterDeathLifetime), engine::CallFunc::create([pieces] {
            for (CandySprite* piece : pieces) {
                if (piece) {
                    SpawnManager::getInstance()->dropPieceReference(piece);
                }
            }
        }));
    engine::Director::getInstance()->getActionManager()->addAction(release, this, false);
}
