#include "engine/Geometry.h"

namespace eng {

Transform Transform::inverted() const {
    const float det = a * d - b * c;
    // A degenerate transform (scale 0) has no inverse; nothing can be hit through it, so the
    // identity is as good an answer as any and keeps callers free of NaNs.
    if (det == 0) return Transform{};
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace eng
