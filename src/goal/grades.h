// The academic calendar and the grades: where a day falls in the terms, a term's grade from
// its own record, grade points and their average, and honours. Pure rules, no screens.
#pragma once

#include <string>
#include <vector>

#include "goal/record.h"

namespace goal {

// Where a day falls: the calendar's term (0-based, counted from the calendar's start) and the
// week of that term (1 to 15). Days before the start fall nowhere (term -1).
struct calendarPlace {
    int term = -1;
    int week = 0;
};
calendarPlace placeOf(int calendarStart, int day);
// The day is the last of its term: the next press ends the term.
bool endsTerm(int calendarStart, int day);

// "Year 2 · Term 1 · Week 7" for `day`, counted within the bachelor's; a later degree is
// named before its year and term ("Master's · Year 1 · Term 1"); once the studies are over,
// what they came to ("Studies complete", "Studies ended", "A career").
std::string statusLine(const record& r, int day);

// Birthdays: day 1 of a life is day 1 of its year, a year has kYearDays days, and the age
// drawn on day 1 is the age that day, so the first birthday is the first later day whose day
// of the year is `birthDay` (1 to 364; any other never comes).
bool isBirthday(int birthDay, int day);
// Days from `day` to the next birthday (1 to kYearDays), or 0 for a birthday that never comes.
int daysToBirthday(int birthDay, int day);

// A term's grade and its parts. The score, 0 to 100:
//   45 × the share of week days attended
// + 20 × the days of study that count, up to 36 (at most three days of each week count)
// + 20 × the term's mean intelligence / 99
// + 15 × what the term added to intelligence: all 15 for 20 points or more (or for as much
//        as there was room for under 99), in proportion below
// −  5 × each argument with a professor, up to 5
// and the letter from the score: A+ 95, A 90, A- 85, B+ 80, B 75, B- 70, C+ 65, C 60, C- 55,
// D+ 50, D 45, D- 40, and F below 40. A term lived worn out (a mean happiness or health of
// kWornOutAt or less) is graded B at best, and its card says why. So attending alone passes,
// and the honours ask for study, a mind that grows, and a life that holds up.
constexpr int kStudyDaysAWeek = 3;
constexpr int kStudyDaysCounted = 36;
constexpr double kGainForAll = 20;
constexpr double kWornOutAt = 10;
constexpr double kWornOutBest = 79;  // a B
struct termGrade {
    double attendance = 1;  // 0 to 1 (1 while the term has had no week day)
    int studied = 0;
    int studyCounted = 0;
    double meanIntelligence = 0;
    double gain = 0;  // 0 to 1: the share of the intelligence part earned
    int arguments = 0;
    double meanHappiness = 0, meanHealth = 0;  // 0 when no day was summed
    // "Worn out: happiness 10 or less for 70 days" (", health for 12" when both), "" when not
    std::string wornOut;
    double score = 0;
    std::string letter;
    double points = 0;
};
termGrade gradeOf(const termRecord& t);
std::string letterFor(double score);
// A 4.0 and A+ 4.0, A- 3.7, B+ 3.3, B 3.0, B- 2.7, C+ 2.3, C 2.0, C- 1.7, D+ 1.3, D 1.0,
// D- 0.7, F 0.
double pointsFor(const std::string& letter);
constexpr double kPassPoints = 1.0;       // a D
constexpr double kDeansListPoints = 3.7;  // an A- or better

// The mean grade points of the terms of `degree` (0 with none).
double gradePointAverage(const std::vector<termResult>& terms, int degree);
// Across every term of the life.
double gradePointAverage(const std::vector<termResult>& terms);
// The mean of the last `count` terms of `degree` (fewer when it has had fewer).
double lastTermsAverage(const std::vector<termResult>& terms, int degree, int count);
// "summa cum laude" from 3.8, "magna cum laude" from 3.5, "cum laude" from 3.2, else "".
std::string honoursFor(double gpa);
// "3.42"
std::string shownPoints(double gpa);

// What the end of a degree's term decides: go on, graduate, take another term, or leave.
enum class termOutcome { goOn, graduate, extraTerm, letGo };
// `terms` holds the term just ended. A degree graduates after its length with a GPA of D or
// better; below that it takes extra terms until its last four average D, and after
// kExtraTerms of them the college lets the student go.
termOutcome outcomeAfter(const std::vector<termResult>& terms, int degree);

}  // namespace goal
