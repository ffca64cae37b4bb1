/*
 * Makes a delay action, handing the duration unchanged to its constructor.
 */
#include "engine/Actions.h"

namespace eng {

Ref<DelayTime> DelayTime::create(float duration) {
    return makeRef<DelayTime>(duration);
}

}  // namespace eng
