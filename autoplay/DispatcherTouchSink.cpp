/*
 * Passes each touch on at once as a one-element list, leaving the id and the design point as they
 * came in.
 */
#include "autoplay/DispatcherTouchSink.h"

#include "engine/Touch.h"

namespace autoplay {

void DispatcherTouchSink::began(int id, eng::Point p) {
    eng::TouchDispatcher::get().touchesBegan({{id, p}});
}

void DispatcherTouchSink::moved(int id, eng::Point p) {
    eng::TouchDispatcher::get().touchesMoved({{id, p}});
}

void DispatcherTouchSink::ended(int id, eng::Point p) {
    eng::TouchDispatcher::get().touchesEnded({{id, p}});
}

}  // namespace autoplay
