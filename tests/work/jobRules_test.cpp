// The job's rules without a game: the pay of an offer in whole cents, taking a second job,
// and the answers of working harder, skipping a day and quitting, in the order they are
// looked at.
#include "work/jobRules.h"

#include <gtest/gtest.h>

namespace {

using work::hardWork;
using work::skipAnswer;

TEST(JobRules, PayIsKeptInWholeCentsWithAHalfCentGoingToTheEvenCent) {
    struct Case {
        float drawn, kept;
    };
    for (const Case& c : {Case{4.125f, 4.12f}, Case{4.135f, 4.14f}, Case{10.125f, 10.12f},
                          Case{12.345f, 12.34f}, Case{9.115f, 9.12f}, Case{15.5f, 15.5f},
                          Case{11.999f, 12.0f}, Case{13.004f, 13.0f}, Case{7.0f, 7.0f}})
        EXPECT_EQ(work::inWholeCents(c.drawn), c.kept) << c.drawn;
}

TEST(JobRules, OneJobAtATime) {
    EXPECT_TRUE(work::mayTakeAJob(0));
    EXPECT_FALSE(work::mayTakeAJob(1));
    EXPECT_FALSE(work::mayTakeAJob(2));  // anything but 0 holds a job
}

TEST(JobRules, WorkingHarderAfterASkipTwiceOrOnADayOffIsRefused) {
    const struct {
        int skipped, harder;
        const char* weekday;
        hardWork answer;
    } cases[] = {
        {0, 0, "Monday", hardWork::worked},
        {0, 0, "Friday", hardWork::worked},
        {0, 0, "Saturday", hardWork::dayOff},
        {0, 0, "Sunday", hardWork::dayOff},
        {1, 0, "Monday", hardWork::afterSkipping},
        {1, 1, "Saturday", hardWork::afterSkipping},  // the skip is looked at first
        {0, 1, "Monday", hardWork::alreadyToday},
        {0, 1, "Sunday", hardWork::alreadyToday},  // then today's work
        {0, 2, "Monday", hardWork::worked},        // only exactly once counts as today's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skipped << " " << c.harder << " " << c.weekday);
        EXPECT_EQ(work::workingHarder(c.skipped, c.harder, c.weekday), c.answer);
    }
}

TEST(JobRules, SkippingGivesBackWhatTheDayTookAndIsRefusedAfterWork) {
    const struct {
        int worked, skipped;
        const char* weekday;
        int today, dayTaken, takenThatDay;
        skipAnswer answer;
        int hoursBack;
    } cases[] = {
        {0, 0, "Tuesday", 9, 5, 2, skipAnswer::skipped, 6},  // the job's hours
        {0, 0, "Tuesday", 9, 9, 2, skipAnswer::skipped, 2},  // taken today with 2 hours left
        {0, 0, "Tuesday", 9, 9, 0, skipAnswer::skipped, 0},
        {0, 0, "Saturday", 9, 5, 2, skipAnswer::dayOff, 0},
        {0, 0, "Sunday", 9, 5, 2, skipAnswer::dayOff, 0},
        {0, 1, "Tuesday", 9, 5, 2, skipAnswer::alreadySkipped, 0},
        {0, 1, "Sunday", 9, 5, 2, skipAnswer::alreadySkipped, 0},
        {1, 0, "Tuesday", 9, 5, 2, skipAnswer::alreadyWorked, 0},
        {1, 1, "Saturday", 9, 5, 2, skipAnswer::alreadyWorked, 0},  // work is looked at first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.worked << " " << c.skipped << " " << c.weekday
                                        << " day " << c.today << " taken " << c.dayTaken);
        const work::skipping s = work::skippingWork(c.worked, c.skipped, c.weekday, 6, c.today,
                                                    c.dayTaken, c.takenThatDay);
        EXPECT_EQ(s.answer, c.answer);
        EXPECT_EQ(s.hoursBack, c.hoursBack);
    }
}

TEST(JobRules, QuittingWaitsForTheSecondDayAndEnoughQuitsDrawANewBatch) {
    const struct {
        int dayOnJob, jobsToQuit, picks;
        bool quit;
        int after;
        bool newBatch;
    } cases[] = {
        {0, 0, 3, false, 0, false}, {1, 2, 3, false, 2, false},  // too soon: nothing counts
        {2, 0, 3, true, 1, false},  {5, 1, 3, true, 2, false},
        {2, 2, 3, true, 0, true},  // the third quit of a batch of three
        {2, 4, 3, true, 0, true},  // past it too
        {2, 0, 0, true, 0, true},  // no batch drawn yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.dayOnJob << " days, " << c.jobsToQuit << " of " << c.picks);
        const work::quitting q = work::quittingTheJob(c.dayOnJob, c.jobsToQuit, c.picks);
        EXPECT_EQ(q.quit, c.quit);
        EXPECT_EQ(q.jobsToQuit, c.after);
        EXPECT_EQ(q.newBatch, c.newBatch);
    }
}

}  // namespace
