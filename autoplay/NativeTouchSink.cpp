/*
 * Each event is converted with the shared view's mapping at the moment it is sent, and no pixel
 * position is kept between calls; the touch id passes through unchanged.
 */
#include "autoplay/NativeTouchSink.h"

#include "app/NativeEntries.h"
#include "engine/View.h"

namespace autoplay {

eng::Point NativeTouchSink::toPixels(eng::Point design) {
    return eng::View::shared().designToPixels(design);
}

void NativeTouchSink::began(int id, eng::Point p) {
    eng::Point px = toPixels(p);
    app::nativeTouchBegan(id, px.x, px.y);
}

void NativeTouchSink::moved(int id, eng::Point p) {
    eng::Point px = toPixels(p);
    app::nativeTouchMoved(id, px.x, px.y);
}

void NativeTouchSink::ended(int id, eng::Point p) {
    eng::Point px = toPixels(p);
    app::nativeTouchEnded(id, px.x, px.y);
}

}  // namespace autoplay
