#pragma once

#include <cstdint>

// Random numbers and degree trigonometry for the board rules. Every random choice of the
// rules goes through here and through the C library generator, so one srand() seed
// reproduces a whole game.
class Math {
public:
    static constexpr float PI = 3.1415927f;

    // Seeds the generator with the current time in seconds (once, while loading).
    static void randomize();
    // Seeds it with a fixed value (tests, tools and replays).
    static void seed(unsigned int value);

    // True when the generator's value is even.
    static bool random();
    // 0...n - 1; 0 when n < 1.
    static std::int32_t random(std::int32_t n);
    // a...b - 1; a when b - a <= 0.
    static std::int32_t random(std::int32_t a, std::int32_t b);
    // fa...fb in 4096 steps, both ends included.
    static float random(float fa, float fb);

    static float sin_d(float degrees);
    static float cos_d(float degrees);

    // The direction from p to q in degrees, measured from +y, clockwise positive: the
    // rotation convention of the engine's nodes.
    static float getRotation(float px, float py, float qx, float qy);
    template <typename Point>
    static float getRotation(const Point& p, const Point& q) {
        return getRotation(static_cast<float>(p.x), static_cast<float>(p.y),
                           static_cast<float>(q.x), static_cast<float>(q.y));
    }
};
