/*
 * Wraps the C library's rand() and its trigonometry in degrees. The random functions share one
 * hidden sequence, so the number and order of draws matter as much as the seed; an empty integer
 * range returns early and draws nothing.
 */
#include "game/base/Math.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

void Math::randomize() {
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
}

void Math::seed(unsigned int value) {
    std::srand(value);
}

bool Math::random() {
    return std::rand() % 2 == 0;
}

std::int32_t Math::random(std::int32_t n) {
    if (n < 1) {
        return 0;
    }
    return std::rand() % n;
}

std::int32_t Math::random(std::int32_t a, std::int32_t b) {
    // Widened so that a span such as (-2^31, 2^31 - 1) cannot overflow.
    const std::int64_t span = static_cast<std::int64_t>(b) - a;
    if (span <= 0) {
        return a;
    }
    return static_cast<std::int32_t>(a + static_cast<std::int64_t>(std::rand()) % span);
}

float Math::random(float fa, float fb) {
    // The remainder runs from 0 to 4095, so dividing by 4095 reaches both ends.
    return fa + (fb - fa) * static_cast<float>(std::rand() % 4096) / 4095.0f;
}

float Math::sin_d(float degrees) {
    return std::sin(degrees * PI / 180.0f);
}

float Math::cos_d(float degrees) {
    return std::cos(degrees * PI / 180.0f);
}

float Math::getRotation(float px, float py, float qx, float qy) {
    // The x difference goes first to measure from +y: (0, 0) to (1, 0) gives 90.
    return std::atan2(qx - px, qy - py) * 180.0f / PI;
}
