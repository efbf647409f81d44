/*
 * Decides the answers of the job panel and rounds pay, from the arguments alone. Nothing is stored
 * here: the caller has to keep the returned counts and hours.
 */
#include "work/jobRules.h"

#include <cmath>

#include "state/calendar.h"

namespace work {

float inWholeCents(float pay) {
    const double cents = static_cast<double>(pay) * 100.0;
    const double whole = std::floor(cents);
    // Within a float's error of a half cent: the pay means an exact half.
    double rounded;
    // A float times 100 rarely lands exactly on a half, hence the tolerance. 4.125 gives 412.5,
    // and 412 is even, so 4.12; 4.135 gives about 413.5, and 413 is odd, so 4.14.
    if (std::abs(cents - whole - 0.5) < 2e-3)
        rounded = std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
    else
        rounded = std::round(cents);
    return static_cast<float>(rounded / 100.0);
}

bool mayTakeAJob(int employed) {
    return employed == 0;
}

hardWork workingHarder(int skippedForToday, int workedHarder, const std::string& weekday) {
    if (skippedForToday >= 1) return hardWork::afterSkipping;
    if (workedHarder == 1) return hardWork::alreadyToday;
    if (calendar::isDayOff(weekday)) return hardWork::dayOff;
    return hardWork::worked;
}

skipping skippingWork(int workedForToday, int skippedForToday, const std::string& weekday,
                      int jobHours, int today, int dayTaken, int hoursTakenThatDay) {
    if (workedForToday >= 1) return {skipAnswer::alreadyWorked};
    if (skippedForToday != 0) return {skipAnswer::alreadySkipped};
    if (calendar::isDayOff(weekday)) return {skipAnswer::dayOff};
    // A job of 5 hours taken with 3 left took only 3: skipped that day it returns 3, on another
    // day 5.
    return {skipAnswer::skipped, dayTaken == today ? hoursTakenThatDay : jobHours};
}

quitting quittingTheJob(int dayOnJob, int jobsToQuit, int pickRandomNumber) {
    if (dayOnJob < kDaysBeforeQuitting) return {false, jobsToQuit, false};
    const int quits = jobsToQuit + 1;
    // With a batch of 3 and 2 jobs already quit, this one makes 3: the count returns to 0 and a
    // new batch is due.
    if (quits >= pickRandomNumber) return {true, 0, true};
    return {true, quits, false};
}

}  // namespace work
