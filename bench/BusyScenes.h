// The busiest moments of both games, reached by playing: what the frame-cost and rendering
// measures time.
#pragma once

namespace bench {

class BenchWorld;

// A hard shop level with all three customers waiting and smoke over each of them (every one was
// handed a bare cup). False when the level does not get there.
bool reachBusyShop(BenchWorld& world);
// Three customers are still in the shop and smoke still plays over one of them at least.
bool shopStillBusy();

// The play field of a level 9 run with the catch bot playing until four cupcakes are on the belts
// at once. False when it does not get there.
bool reachFullField(BenchWorld& world);
// The field is on stage with four cupcakes on its belts.
bool fieldStillFull();

}  // namespace bench
