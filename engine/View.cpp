#include <algorithm>

#include "engine/SceneManager.h"

namespace eng {

void View::setFrameSize(float widthPx, float heightPx) {
    frame_ = {widthPx, heightPx};
}

void View::setDesignResolution(Size design) {
    design_ = design;
}

std::optional<View::Letterbox> View::letterbox() const {
    if (design_.width <= 0 || design_.height <= 0 || frame_.width <= 0 || frame_.height <= 0)
        return std::nullopt;
    const float scale = std::min(frame_.width / design_.width, frame_.height / design_.height);
    return Letterbox{scale, (frame_.width - design_.width * scale) / 2,
                     (frame_.height - design_.height * scale) / 2};
}

Point View::pixelsToDesign(Point px) const {
    const std::optional<Letterbox> box = letterbox();
    if (!box) return px;
    return {(px.x - box->offX) / box->scale, design_.height - (px.y - box->offY) / box->scale};
}

Point View::designToPixels(Point design) const {
    const std::optional<Letterbox> box = letterbox();
    if (!box) return design;
    return {design.x * box->scale + box->offX,
            (design_.height - design.y) * box->scale + box->offY};
}

}  // namespace eng
