// The rules of the job's own panel, as plain functions: which answer working harder, skipping
// a day and quitting get, and what each changes. The behaviour (`partTimeUI`) draws, shows
// and logs; these decide. Also the pay of an offer in whole cents.
#pragma once

#include <string>

namespace work {

// Days on the job before one may quit it.
inline constexpr int kDaysBeforeQuitting = 2;

// A pay brought to whole cents, an exact half cent going to the even cent. The pay is read as
// the decimal it stands for, so a drawn 4.125 (12.5 cents) is a half even though no float
// holds 4.135 (13.5 cents) exactly.
float inWholeCents(float pay);

// Taking an offer: refused while a job is held.
bool mayTakeAJob(int employed);

// How working harder is answered, in the order it is looked at. The raises to performance
// and the supervisor's mood come with every press, whatever the answer.
enum class hardWork {
    afterSkipping,  // "You cannot work harder when you have taken a day off."
    alreadyToday,   // "I already worked harder for today."
    dayOff,         // a Saturday or a Sunday, said and logged
    worked,         // logged; counts as the day's work
};
hardWork workingHarder(int skippedForToday, int workedHarder, const std::string& weekday);

// How skipping a day is answered, in the order it is looked at.
enum class skipAnswer {
    alreadyWorked,  // " I have already worked for today."
    alreadySkipped,
    dayOff,   // a Saturday or a Sunday, said and logged
    skipped,  // the hours come back and a day on the job is taken off; the wage stays
};
struct skipping {
    skipAnswer answer = skipAnswer::skipped;
    int hoursBack = 0;  // given back to the day when skipped
};
// `hoursTakenThatDay` is what taking the job really took off `dayTaken` (never below 0
// hours): skipping that same day gives back no more; any other day gives the job's hours.
skipping skippingWork(int workedForToday, int skippedForToday, const std::string& weekday,
                      int jobHours, int today, int dayTaken, int hoursTakenThatDay);

// Quitting: refused before the second day on the job. Once as many jobs are quit as the last
// batch had picks, the next opening of the offers draws a new batch.
struct quitting {
    bool quit = false;
    int jobsToQuit = 0;     // the count after this press
    bool newBatch = false;  // the offers draw again (the count starts over)
};
quitting quittingTheJob(int dayOnJob, int jobsToQuit, int pickRandomNumber);

}  // namespace work
