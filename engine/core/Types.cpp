/*
 * Holds the affine maths that is not inline: building a rotation, inverting a transform and boxing
 * a transformed rectangle.
 */
#include "engine/core/Types.h"

#include <algorithm>
#include <numbers>

namespace engine {

Transform Transform::rotation(float degreesClockwise) {
    // For 90 the angle becomes -90 degrees, so (1, 0) maps to (0, -1), which is down.
    const float rad = -degreesClockwise * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    return {cs, sn, -sn, cs, 0, 0};
}

Transform Transform::inverse() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane, such as a zero scale, has no inverse and yields
    // identity.
    if (det == 0) {
        return identity();
    }
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect Transform::applyRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                       apply({r.maxX(), r.maxY()}), apply({r.minX(), r.maxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
