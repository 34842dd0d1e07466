#pragma once

#include "engine/core/Action.h"
#include "engine/core/Types.h"

// The flight of a Fly piece or a cannon shot: a straight line from start to end with a
// sideways wobble of 2 / duration full periods over the flight (two for a one-second
// flight) that dies down to a quarter of its amplitude by the end. The amplitude grows with
// the square root of the distance (120 units for a 400-unit flight).
//
// The end position comes from the same formula as every other frame; it lies on the end
// point only when the wobble is back at zero there (durations of 4 / n seconds: 1 s, 2 s,
// 0.8 s, 0.5 s, ...).
class FLySplineAction1 : public engine::ActionInterval {
public:
    // A new action (autoreleased), or null when the engine rejects the duration.
    static FLySplineAction1* create(float duration, engine::Vec2 from, engine::Vec2 to);

    bool initWithDuration(float duration, engine::Vec2 from, engine::Vec2 to);

    void update(float t) override;
    engine::Action* clone() const override;
    // The same flight from the end point back to the start point.
    engine::Action* reverse() const override;

    // The position at progress t, for any t.
    engine::Vec2 positionAt(float t) const;

    engine::Vec2 getFrom() const { return from_; }
    engine::Vec2 getTo() const { return to_; }
    float getAngularRate() const { return omega_; }
    float getAmplitude() const { return amplitude_; }

private:
    engine::Vec2 from_;
    engine::Vec2 to_;
    float dx_ = 0;
    float dy_ = 0;
    float omega_ = 0;
    float amplitude_ = 0;
};
