#pragma once

#include "engine/core/Action.h"
#include "engine/core/Types.h"

// The arc of a coin in the coin shop: a vertical parabola from start to end whose apex is
// at height apexY, travelled at constant horizontal speed. When start and end share their
// x the coin goes straight up to apexY and down to the end at constant vertical speed.
//
// No parabola with its apex at apexY reaches both ends when apexY lies strictly between
// the two heights; such an arc is flown as a straight line instead.
class ParabolicSpline1To : public engine::ActionInterval {
public:
    static ParabolicSpline1To* create(float duration, engine::Vec2 from, engine::Vec2 to,
                                      float apexY);

    bool initWithDuration(float duration, engine::Vec2 from, engine::Vec2 to, float apexY);

    void update(float t) override;
    engine::Action* clone() const override;
    // The arc from the end point back to the start point through the same apex height.
    engine::Action* reverse() const override;

    // The position at progress t.
    engine::Vec2 positionAt(float t) const;

    bool isVertical() const { return vertical_; }
    // False for the straight fallback described above.
    bool isArc() const { return arc_; }
    float getCurvature() const { return a_; }
    float getVertexX() const { return xv_; }
    float getApexY() const { return h_; }

private:
    engine::Vec2 verticalPosition(float t) const;

    engine::Vec2 from_;
    engine::Vec2 to_;
    float a_ = 0;
    float xv_ = 0;
    float h_ = 0;
    bool vertical_ = false;
    bool arc_ = true;
};
