// The bounds of the statistics and of the day's hours, as plain arithmetic: the day's stat and
// hours operations (events::updateHealth, updateHoursLeft, ...) keep what they change within
// them, and every activity that takes time asks the one question of the hours left. No
// screens, no record.
#pragma once

namespace stats {

constexpr float kLowest = 1;
constexpr float kHighest = 99;
constexpr int kHoursInADay = 24;

// A statistic (health, happiness, appearance, intelligence, popularity, the relationship
// meter) as it is kept: 99 at most and 1 at least. A value that is not a number stays as it
// is (it compares with neither bound).
float bounded(float value);

// The hours left after a change of `change`: 24 at most and 0 at least, however large the
// hours or the change are (the sum is taken without overflow).
int hoursAfter(int hoursLeft, int change);

// Whether there is time for an activity (a hang-out, a date, a night out): an hour left.
// Without it the activity is refused with the standard "not enough time".
bool anHourLeft(int hoursLeft);

}  // namespace stats
