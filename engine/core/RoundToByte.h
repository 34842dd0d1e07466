#pragma once

#include <cstdint>

namespace engine {

// A colour or opacity channel from a float: rounded half away from zero and clamped to
// 0..255, exactly as std::lround then a clamp would (NaN gives 0), without the library call:
// fades and timelines do this for many nodes every frame.
inline std::uint8_t roundToByte(float v) {
    if (!(v > 0.0f)) {
        return 0;
    }
    if (v >= 255.0f) {
        return 255;
    }
    const int whole = static_cast<int>(v);
    // v - whole is exact for a float below 2^23, so the half-way test sees the true fraction.
    return static_cast<std::uint8_t>(v - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

}  // namespace engine
