// Puts every engine singleton back to its start state between tests.
#pragma once

namespace eng {

// Ends the scene manager (scenes exit and are released), clears timers, actions, touch handlers
// and fingers, empties the texture cache, restores the default metrics, unpauses, resets the
// frame counter and game time, and opens an in-memory settings store.
void resetEngineForTests();

}  // namespace eng
