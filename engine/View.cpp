/*
 * Converts points between the frame and the design area through a letterbox worked out afresh on
 * each call from the current sizes and insets, so the setters have nothing to refresh and a change
 * applies from the next conversion.
 */
#include "engine/View.h"

namespace eng {

void View::setFrameSize(float widthPx, float heightPx) {
    frame_ = {widthPx, heightPx};
}

void View::setDesignResolution(Size design) {
    design_ = design;
}

std::optional<Letterbox> View::letterbox() const {
    if (design_.width <= 0 || design_.height <= 0 || frame_.width <= 0 || frame_.height <= 0)
        return std::nullopt;
    return Letterbox::fit(frame_.width, frame_.height, design_, safe_);
}

Point View::pixelsToDesign(Point px) const {
    const std::optional<Letterbox> box = letterbox();
    return box ? box->toDesign(px) : px;
}

Point View::designToPixels(Point design) const {
    const std::optional<Letterbox> box = letterbox();
    return box ? box->toOutput(design) : design;
}

}  // namespace eng
