// How a run of the main game changes from one level to the next, and what a run can therefore
// hold: the values a saved run is checked against before it is continued.
#pragma once

#include <algorithm>
#include <climits>

#include "campaign/SavedRun.h"
#include "common/CappedCount.h"

namespace rules {

// Each level-up makes the customers less patient, come sooner and walk faster, until each
// reaches its floor, and raises the goal by an increase that grows up to a thousand.
inline float nextPatience(float seconds) {
    return seconds >= 2.0f ? static_cast<float>(static_cast<double>(seconds) - 0.1) : seconds;
}
inline float nextSpawn(float seconds) {
    return static_cast<double>(seconds) >= 1.6
               ? static_cast<float>(static_cast<double>(seconds) - 0.2)
               : seconds;
}
inline float nextMovement(float seconds) {
    return static_cast<double>(seconds) >= 2.2
               ? static_cast<float>(static_cast<double>(seconds) - 0.2)
               : seconds;
}
inline int nextGoalIncrease(int increase) {
    return increase <= 999 ? increase + 20 : increase;
}

template <typename T>
struct Range {
    T lowest, highest;
    // The value itself when in range, else the nearer end; a NaN becomes the lowest.
    T clamp(T value) const {
        if (!(value >= lowest)) return lowest;
        return value > highest ? highest : value;
    }
};

// Every value `step` takes from `start` lies between the start and the value where the steps stop
// changing it (each rule moves one way only).
template <typename T, typename Step>
Range<T> reached(T start, Step step) {
    T last = start;
    for (T next = step(last); next != last; next = step(last)) last = next;
    return {std::min(start, last), std::max(start, last)};
}

// What the saved run of each difficulty can hold.
inline Range<float> patienceRange(bool hard) {
    return reached(saved::newRun(hard).patience, nextPatience);
}
inline Range<float> spawnRange(bool hard) {
    return reached(saved::newRun(hard).spawn, nextSpawn);
}
inline Range<float> movementRange(bool hard) {
    return reached(saved::newRun(hard).movement, nextMovement);
}
inline Range<int> goalIncreaseRange(bool hard) {
    return reached(saved::newRun(hard).goalIncrease, nextGoalIncrease);
}

// The goal of `level` (1 or more) of a run of that difficulty: the first level's, raised by the
// growing increase at every level-up, stopping at the largest int.
inline int goalAt(int level, bool hard) {
    saved::Run run = saved::newRun(hard);
    int goal = run.goal, increase = run.goalIncrease;
    long long ups = static_cast<long long>(level) - 1;
    for (; ups > 0 && nextGoalIncrease(increase) != increase; --ups) {
        increase = nextGoalIncrease(increase);
        goal = addCapped(goal, increase);
    }
    // Past that the increase no longer grows: the rest in one step.
    const long long rest = static_cast<long long>(goal) + ups * increase;
    return rest > INT_MAX ? INT_MAX : static_cast<int>(rest);
}

}  // namespace rules
