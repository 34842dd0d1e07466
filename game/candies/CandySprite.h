#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/content/Timeline.h"
#include "engine/core/Types.h"
#include "game/base/List.h"
#include "game/board/CandyAndTargetID.h"
#include "game/board/ExplosionReason.h"
#include "game/board/IntVec2.h"
#include "game/board/MatchLook.h"
#include "game/board/PieceCoord.h"
#include "game/candies/CandyState.h"

class Board;
class Cell;

// A piece on the board: plain candies, specials, obstacles, collectibles, doors and active
// elements. It is at the same time the engine sprite that draws the piece (its image or an
// animated layout) and the carrier of the rules: kind, board, cell, the state the board
// polls, an optional cover and the cells it still has to move through.
//
// Every kind family has its own subclass; the factory (SpawnManager) picks the class by
// kind. The virtual operations keep one fixed order; subclasses override what their kind
// does differently.
//
// Life: the factory holds one extra reference on every piece it makes. A dead piece leaves
// the board and the scene at once (onDeath), and the factory drops that reference 2 s
// later, so code that still holds a pointer from the same cascade stays safe meanwhile.
class CandySprite : public engine::Sprite {
public:
    static constexpr const char* kTransparentImage =
        "image/plist/figures/transparent_candy_sprite.png";
    // Seconds a dead piece stays a valid object.
    static constexpr float kAfterDeathLifetime = 2.0f;
    // Seconds per cell of a move along the path.
    static constexpr float kStepDuration = 0.1f;

    // The landing bounce of a piece that comes to rest in `row` of a board of `rows` rows:
    // pieces landing in upper rows fell further and bounce longer and higher.
    struct Bounce {
        float duration = 0;
        float height = 0;
    };
    static Bounce landingBounce(std::int32_t rows, std::int32_t row);

    static CandySprite* create();

    // ----- virtual operations, in their fixed order
    virtual bool initWithType(CandyAndTargetID type, Board* board);
    virtual void setType(CandyAndTargetID type);
    virtual CandyAndTargetID getType() const;
    virtual void setPreType(CandyAndTargetID type);
    virtual bool explode(ExplosionReason reason, CandyAndTargetID by);
    virtual bool explodeSelf(ExplosionReason reason, CandyAndTargetID by);
    virtual void playExplosionAnimation(bool ownKind);
    virtual void onDeath();
    virtual void destroy();
    virtual void hit() {}
    virtual void enterLargeDoor() {}
    virtual void goOutFromLargeDoor() {}
    virtual void enterSmallDoor() {}
    virtual void goOutFromSmallDoor() {}
    virtual CandySprite* convert(CandyAndTargetID to, bool withFlash);
    virtual void propagateToNeighbors();
    virtual bool isExplodableByNeighbor() const { return cover == nullptr; }
    virtual bool isExplodableByNeighborColorCandy() const { return false; }
    virtual bool isExplodableByMatch() const { return true; }
    virtual bool isExplodableBySpecialItem() const { return true; }
    virtual bool isMovable() const { return true; }
    virtual bool isEffectiveToNeighbors() const { return true; }
    virtual bool isFixed() const { return false; }
    // A plain candy that explodes flies into a cannon of its colour that may take it
    // (BoardCannonFeed.cpp); false when there is none.
    virtual bool hitRandomCannon();
    virtual bool startMove();
    virtual void endMove();
    virtual void updateImage();
    virtual void changeImage(int) {}

    // ----- helpers
    Cell* getCell() const;
    CandySprite* getRandomCandySprite() const;
    // The cell a flying special heads for, chosen by the level's goal; null when none.
    Cell* getTarget() const;
    void showLighteningEffect(float delay);

    // Appends one cell to the path. The piece owns the addresses its path points to.
    void addPathStep(IntVec2 cell);
    void clearPath();

    // The layout the look was built from (null for image looks) and its timeline.
    engine::Node* lookLayout() const { return lookLayout_; }
    engine::Timeline* lookTimeline() const { return lookTimeline_.get(); }

    // Whether the piece carries a package or tooth cover at the moment.
    bool isCovered() const { return wrapped >= 1 || toothLayers >= 1; }
    // The cover still on the piece once `gone` leaves it: a piece may sit in a package and
    // a holder at once (the holder outside), and each cover goes by its own rules. Null
    // when none is left.
    CandySprite* remainingCover(const CandySprite* gone) const;
    // The cover of kind `kind` (package, or holder 136-138 for Tooth) on the piece, or null.
    CandySprite* findCover(CandyAndTargetID kind) const;

    // ----- fields, in their fixed order
    MatchLook<CandyAndTargetID> type = CandyAndTargetID::None;
    Board* board = nullptr;
    PieceState state = CandyState::Idle;
    List<IntVec2*> path{8};
    std::int32_t delaySteps = 0;
    CandySprite* cover = nullptr;
    MatchLook<std::int32_t> wrapped = 0;
    MatchLook<std::int32_t> toothLayers = 0;
    bool isLarge = false;
    bool isFlux = false;
    PieceCoord row = -1;
    PieceCoord col = -1;
    CandySprite* owner = nullptr;
    bool exploded = false;

protected:
    CandySprite();
    ~CandySprite() override;

    // The base look: the image or layout the piece image table gives for `type`.
    void showImageOrLayout(std::string_view name);
    // Clears the look and shows the transparent frame; the usual start of a class that
    // draws itself with a layout.
    void showTransparentBase();
    // Adds the layout of `path` at the centre of the piece with its timeline attached to
    // the layout's root (not yet playing); it replaces the layout added before.
    engine::Node* addLookLayout(std::string_view path, int zOrder = 0);
    // The look of the classes drawn by a layout over the transparent frame: the layout at
    // the centre, its timeline playing from frame 0 (looping or once), and for coloured
    // kinds the colour image in place of the layout's child "sprite".
    engine::Node* showLayoutLook(std::string_view layout, std::string_view colourImage = {},
                                 bool loop = true);
    // Hides the layout's child "sprite" and puts a sprite of `image` in its place.
    void replaceSpriteChild(engine::Node* layout, std::string_view image);

private:
    void runDelayedRelease();
    void playLandingBounce();
    engine::Vec2 cellCenter(std::int32_t r, std::int32_t c) const;

    engine::Node* lookLayout_ = nullptr;  // a child of this sprite while shown
    engine::RefPtr<engine::Timeline> lookTimeline_;
    std::vector<std::unique_ptr<IntVec2>> pathCells_;
};
