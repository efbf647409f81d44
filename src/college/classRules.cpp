/*
 * Decides the college panel's two daily actions and the attendance line from plain values alone.
 * Nothing is stored here, so the caller applies the result and keeps the once-a-day flags.
 */
#include "college/classRules.h"

#include "state/calendar.h"

namespace college {

classAction skipping(int skippedForToday, const std::string& weekday) {
    if (skippedForToday == 1) return {.answer = classAnswer::alreadyToday};
    if (calendar::isDayOff(weekday)) return {.answer = classAnswer::weekend};
    return {.intelligence = -5, .hours = kClassHours};
}

classAction studying(int studiedHarderForToday) {
    if (studiedHarderForToday == 1) return {.answer = classAnswer::alreadyToday};
    return {.intelligence = 5, .happiness = -2};
}

bool attendanceLogged(int classAttended, int dayCount) {
    // With classes attended, day 1 gives false and day 2 gives true.
    return classAttended == 1 && dayCount >= 2;
}

}  // namespace college
