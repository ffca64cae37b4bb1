#include "engine/Actions.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

// Containers check for a cleared target after each inner step: that is how they learn that a
// callback stopped them.
void Action::stop() {
    target_ = nullptr;
}

}  // namespace eng
