#pragma once

#include "engine/core/Action.h"
#include "engine/core/Types.h"

// The flight of a collected item (gold, a drop item) to the target bar: a parabola drawn in
// a frame of its own, from (0, 0) down to its vertex H below and up to (W, S), and turned
// so that (W, S) lands on the end point. The item first swings out to one side of the
// straight line and then curves into the end; the side depends on where the flight starts
// (the mode: 1 and -1 bulge to the left of the direction of flight, 2 and -2 to the right).
// H is drawn at random from 160..219 (times the scale) when the action is made.
//
// The parabola needs a path longer than W = 300 units (times the scale). A shorter path
// (an item collected right under the bar) flies in a straight line at constant speed over
// the same duration. In every case the item is on the end point once t reaches 1.
class GoldSplineAction : public engine::ActionInterval {
public:
    // The fourth argument is accepted for the callers' sake and not used: the flight is
    // always built with scale 1.
    static GoldSplineAction* create(float duration, engine::Vec2 from, engine::Vec2 to,
                                    float unusedScale);

    // Draws H from Math and builds the curve.
    bool initWithDuration(float duration, engine::Vec2 from, engine::Vec2 to, float scale);

    void update(float t) override;
    // An identical flight (the same H).
    engine::Action* clone() const override;
    // The flight from the end point back to the start point, with the same H; the mode and
    // the frame are worked out again for the new start.
    engine::Action* reverse() const override;

    // The position at progress t.
    engine::Vec2 positionAt(float t) const;

    // False when the path is too short for the curve and the flight is straight.
    bool isCurved() const { return curved_; }
    int getMode() const { return mode_; }
    float getApexDepth() const { return apexDepth_; }
    engine::Vec2 getFrom() const { return from_; }
    engine::Vec2 getTo() const { return to_; }

private:
    GoldSplineAction() = default;
    void build(engine::Vec2 from, engine::Vec2 to, float scale, float apexDepth);
    static int modeFor(engine::Vec2 from, engine::Vec2 to);
    GoldSplineAction* copyWith(engine::Vec2 from, engine::Vec2 to) const;

    engine::Vec2 from_;
    engine::Vec2 to_;
    float dx_ = 0;
    float dy_ = 0;
    float frameCos_ = 0;   // c1
    float frameSin_ = 0;   // c2
    float length_ = 0;     // L
    float run_ = 0;        // W
    float rise_ = 0;       // S
    float apexDepth_ = 0;  // H
    float vertex_ = 0;     // a
    float curvature_ = 0;  // b
    int mode_ = 1;         // 1, 2, -1 or -2
    float scale_ = 1;
    bool curved_ = false;
};
