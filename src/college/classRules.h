// The rules of classes, as plain functions: the five class hours of a week day and when the
// day press says they were attended, and the college panel's two once-a-day actions,
// skipping class and studying harder, with their refusals and what they change. The
// behaviour (`collegeLife`) shows and logs; these decide.
#pragma once

#include <string>

namespace college {

// Classes take these hours of every week day; skipping gives them back.
inline constexpr int kClassHours = 5;

// How a once-a-day action of the college panel is answered.
enum class classAnswer {
    done,
    alreadyToday,  // skipped, or studied, already today
    weekend,       // no class to skip on a Saturday or a Sunday
};

// What the action does to the character when it is done (nothing when refused).
struct classAction {
    classAnswer answer = classAnswer::done;
    float intelligence = 0;
    float happiness = 0;
    int hours = 0;
};

// Skipping class: once a day and only on a week day; it costs 5 intelligence and gives the
// class hours back.
classAction skipping(int skippedForToday, const std::string& weekday);

// Studying harder: once a day, weekend or not; 5 intelligence for 2 happiness, no hours.
classAction studying(int studiedHarderForToday);

// The day press says "I attended my classes" for the day that ends when its classes were
// taken, from the life's second day on.
bool attendanceLogged(int classAttended, int dayCount);

}  // namespace college
