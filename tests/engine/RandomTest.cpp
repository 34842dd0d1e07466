/*
 * Checks that the same seed repeats the same draws and that randomInt can return both of its
 * bounds.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    auto draw = [] {
        engine::seedRandom(1234);
        std::vector<int> v;
        for (int i = 0; i < 200; ++i) {
            v.push_back(engine::randomInt(1, 6));
        }
        return v;
    };
    const auto first = draw();
    EXPECT_EQ(first, draw());
    bool seen[7] = {};
    for (int x : first) {
        ASSERT_GE(x, 1);
        ASSERT_LE(x, 6);
        seen[x] = true;
    }
    for (int face = 1; face <= 6; ++face) {
        EXPECT_TRUE(seen[face]) << face;
    }
    EXPECT_EQ(engine::randomInt(5, 5), 5);
    // Bounds given in the wrong order are accepted and mean the same range, 3 to 9.
    const int swapped = engine::randomInt(9, 3);
    EXPECT_GE(swapped, 3);
    EXPECT_LE(swapped, 9);
}

}  // namespace
