#include "game/candies/FluxCandySprite.h"

#include "engine/content/LayoutLoader.h"
#include "game/board/Board.h"
#include "game/board/Math.h"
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
    return showsSpecial ? specialType : toCandyId(color());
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

void FluxCandySprite::addFaces() {
    SpawnManager* factory = SpawnManager::getInstance();
    plainFace = factory->spawnCandySprite(toCandyId(color()), board, 0);
    specialFace = factory->spawnCandySprite(specialType, board, 0);
    const float scale = board ? board->pieceScale : 1.0f;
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
