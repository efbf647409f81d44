// The week: which days are off. Saturday and Sunday have no classes and no shifts.
#pragma once

#include <string>

namespace calendar {

// By the weekday's name, as the character's record keeps it ("Monday" to "Sunday").
inline bool isDayOff(const std::string& weekday) {
    return weekday == "Saturday" || weekday == "Sunday";
}

// By the day's number in the week, 1 (Monday) to 7 (Sunday). A press on a Sunday counts
// to 8 before the week rolls over to Monday; what is paid on that press counts 8 as a day
// off too. Any other number is a working day.
inline bool isDayOff(int dayOfWeek) {
    return dayOfWeek == 6 || dayOfWeek == 7 || dayOfWeek == 8;
}

}  // namespace calendar
