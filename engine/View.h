// The drawing surface and the design area letterboxed into it.
#pragma once

#include <optional>

#include "engine/Geometry.h"
#include "engine/Letterbox.h"

namespace eng {

// The drawing surface: its size in pixels and the design size in points; converts touch
// locations from pixels (origin top-left) to design points (origin bottom-left).
class View {
  public:
    static View& shared();
    void setFrameSize(float widthPx, float heightPx);
    Size frameSize() const { return frame_; }
    void setDesignResolution(Size design);
    Size designResolution() const { return design_; }
    // The strips of the frame a display cutout may cover (pixels); the game area keeps out of
    // them and the letterbox's bars take them.
    void setSafeInsets(Insets insets) { safe_ = insets; }
    Insets safeInsets() const { return safe_; }
    // The design area is letterboxed: scaled uniformly to fit the frame (within its safe insets)
    // and centred there. These two convert between its design points and the frame's pixels,
    // each the other's inverse.
    Point pixelsToDesign(Point px) const;
    Point designToPixels(Point design) const;
    // nullopt when a size is empty: then points and pixels are the same.
    std::optional<Letterbox> letterbox() const;

  private:
    Size frame_ = kDesignSize;
    Size design_ = kDesignSize;
    Insets safe_;
};

}  // namespace eng
