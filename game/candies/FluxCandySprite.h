#pragma once

#include "game/candies/CandySprite.h"

// A flux piece (81-86): after every move it flips between a plain candy of its colour and
// a special of that colour. Every rule that asks for its kind sees the face it shows
// (getType), while the stored `type` stays 81-86.
//
// Look: a rotating background layout, and over it the change layout whose holders
// "fromNode" (the face shown) and "toNode" (the other face) carry the two faces, pieces
// made by the factory.
class FluxCandySprite : public CandySprite {
public:
    static FluxCandySprite* create();
    // Draws the faces: whether the special one shows first, and which special it is.
    bool initWithType(CandyAndTargetID type, Board* board) override;
    CandyAndTargetID getType() const override;
    void updateImage() override;

    std::int32_t color() const { return idValue(type) - 80; }

    bool isExplodableByNeighbor() const override { return true; }
    bool isExplodableByMatch() const override { return false; }
    bool isEffectiveToNeighbors() const override { return false; }

    // Flips the face: the face shown so far changes into the other one, which the piece
    // is from now on.
    void changeState();
    // The face becomes a real piece on the cell and takes the hit in its place; the
    // answer is that piece's.
    bool explodeSelf(ExplosionReason reason, CandyAndTargetID by) override;

    MatchLook<bool> showsSpecial = false;
    MatchLook<CandyAndTargetID> specialType = CandyAndTargetID::None;
    CandySprite* plainFace = nullptr;
    CandySprite* specialFace = nullptr;
    engine::Node* changeLayout = nullptr;
    engine::RefPtr<engine::Timeline> changeTimeline;

protected:
    FluxCandySprite() { isFlux = true; }
    ~FluxCandySprite() override = default;

private:
    void addFaces();
    engine::Node* holder(const char* name) const;
    void releaseLater();
};
