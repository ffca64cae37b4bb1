#include <algorithm>

#include "engine/SceneManager.h"

namespace eng {

View& View::shared() {
    static View* view = new View;
    return *view;
}

void View::setFrameSize(float widthPx, float heightPx) {
    frame_ = {widthPx, heightPx};
}

void View::setDesignResolution(Size design) {
    design_ = design;
}

Point View::pixelsToDesign(Point px) const {
    // The design area is letterboxed: scaled uniformly to fit and centred in the frame.
    if (design_.width <= 0 || design_.height <= 0 || frame_.width <= 0 || frame_.height <= 0)
        return px;
    const float scale = std::min(frame_.width / design_.width, frame_.height / design_.height);
    const float offX = (frame_.width - design_.width * scale) / 2;
    const float offY = (frame_.height - design_.height * scale) / 2;
    return {(px.x - offX) / scale, design_.height - (px.y - offY) / scale};
}

}  // namespace eng
