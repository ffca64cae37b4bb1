#include "autoplay/NativeTouchSink.h"

#include "app/NativeEntries.h"
#include "engine/SceneManager.h"

namespace autoplay {

eng::Point NativeTouchSink::toPixels(eng::Point design) {
    const eng::View& view = eng::View::shared();
    eng::Size frame = view.frameSize(), size = view.designResolution();
    return {design.x * frame.width / size.width,
            (size.height - design.y) * frame.height / size.height};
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
