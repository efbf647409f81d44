/*
 * Holds a statistic or an hour count within its bounds by plain comparisons, keeping no state, so
 * calls may come in any order.
 */
#include "day/statRules.h"

#include <cstdint>

namespace stats {

float bounded(float value) {
    if (value >= kHighest) value = kHighest;
    if (value <= kLowest) value = kLowest;
    return value;
}

int hoursAfter(int hoursLeft, int change) {
    int64_t h = static_cast<int64_t>(hoursLeft) + change;
    if (h >= kHoursInADay) h = kHoursInADay;
    if (h <= 0) h = 0;
    return static_cast<int>(h);
}

bool anHourLeft(int hoursLeft) {
    return hoursLeft >= 1;
}

}  // namespace stats
