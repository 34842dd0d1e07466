#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Types.h"

namespace flow_test {

// One sampled point of a curve: the position expected at progress t.
struct Sample {
    float t;
    engine::Vec2 at;
};

// Checks a curve's positionAt against a table of samples worked out by hand (or by an
// independent script), within `tolerance` design units.
template <class Curve>
void expectSamples(const Curve& curve, const std::vector<Sample>& samples,
                   float tolerance = 0.01f) {
    for (const Sample& s : samples) {
        const engine::Vec2 p = curve.positionAt(s.t);
        EXPECT_NEAR(p.x, s.at.x, tolerance) << "t = " << s.t;
        EXPECT_NEAR(p.y, s.at.y, tolerance) << "t = " << s.t;
    }
}

}  // namespace flow_test
