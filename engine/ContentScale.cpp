#include "engine/ContentScale.h"

#include "engine/Geometry.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {
// The design area in whole points.
constexpr long kDesignWidth = long(kDesignSize.width), kDesignHeight = long(kDesignSize.height);
}  // namespace

int pickContentScale(float pixelsPerPoint) {
    if (!(pixelsPerPoint > 0)) return 1;  // NaN too
    for (int scale : kContentScales)
        if (float(scale) >= pixelsPerPoint) return scale;
    return kMaxContentScale;
}

int pickContentScale(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) return 1;
    // The fitted area shows min(w / 480, h / 320) pixels per point; a scale s is at least that
    // when either side at s is at least the surface's.
    for (int scale : kContentScales)
        if (long(scale) * kDesignWidth >= widthPx || long(scale) * kDesignHeight >= heightPx)
            return scale;
    return kMaxContentScale;
}

int contentScale() {
    return TextureCache::get().contentScale();
}

bool setContentScale(int scale) {
    if (!isContentScale(scale)) return false;
    TextureCache::get().setContentScale(scale);
    return true;
}

int useContentScaleFor(int widthPx, int heightPx) {
    const int scale = pickContentScale(widthPx, heightPx);
    setContentScale(scale);
    return scale;
}

std::string imageFolder(int scale) {
    if (scale <= 1) return "images/";
    return "images@" + std::to_string(scale) + "x/";
}

}  // namespace eng
