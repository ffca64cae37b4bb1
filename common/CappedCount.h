// Counts of a run (scores, levels, goals) only grow, and a damaged saved run can start them next to
// the largest int: adding stops at the limits instead of wrapping around to negative.
#pragma once

#include <climits>

inline int addCapped(int value, int amount) {
    const long long sum = static_cast<long long>(value) + amount;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
