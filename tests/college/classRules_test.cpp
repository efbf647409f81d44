// The rules of classes without a scene: skipping and studying (once a day, skipping only on a
// week day) and what each changes, and when the day press says the classes were attended.
#include "college/classRules.h"

#include <gtest/gtest.h>

namespace {

using college::classAnswer;

TEST(ClassRules, SkippingIsOnceADayOnWeekDaysAndGivesTheClassHoursBack) {
    struct Case {
        int skippedForToday;
        const char* weekday;
        classAnswer answer;
        float intelligence;
        int hours;
    } cases[] = {
        {0, "Monday", classAnswer::done, -5, 5},
        {0, "Friday", classAnswer::done, -5, 5},
        {0, "Saturday", classAnswer::weekend, 0, 0},
        {0, "Sunday", classAnswer::weekend, 0, 0},
        {1, "Tuesday", classAnswer::alreadyToday, 0, 0},
        // Already skipped is said first, weekend or not.
        {1, "Sunday", classAnswer::alreadyToday, 0, 0},
        // Any other flag is not a skip today; any other weekday text is a week day.
        {2, "Wednesday", classAnswer::done, -5, 5},
        {0, "", classAnswer::done, -5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skippedForToday << " " << c.weekday);
        const college::classAction a = college::skipping(c.skippedForToday, c.weekday);
        EXPECT_EQ(a.answer, c.answer);
        EXPECT_EQ(a.intelligence, c.intelligence);
        EXPECT_EQ(a.happiness, 0);
        EXPECT_EQ(a.hours, c.hours);
    }
    EXPECT_EQ(college::skipping(0, "Monday").hours, college::kClassHours);
}

TEST(ClassRules, StudyingIsOnceADayAndCostsHappinessNotHours) {
    struct Case {
        int studiedHarderForToday;
        classAnswer answer;
        float intelligence, happiness;
    } cases[] = {
        {0, classAnswer::done, 5, -2},
        {1, classAnswer::alreadyToday, 0, 0},
        {3, classAnswer::done, 5, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.studiedHarderForToday);
        const college::classAction a = college::studying(c.studiedHarderForToday);
        EXPECT_EQ(a.answer, c.answer);
        EXPECT_EQ(a.intelligence, c.intelligence);
        EXPECT_EQ(a.happiness, c.happiness);
        EXPECT_EQ(a.hours, 0);
    }
}

TEST(ClassRules, AttendanceIsLoggedForADayOfClassesFromTheSecondDayOn) {
    struct Case {
        int classAttended, dayCount;
        bool logged;
    } cases[] = {{1, 2, true},  {1, 40, true}, {1, 1, false},
                 {0, 5, false}, {2, 5, false}, {1, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(college::attendanceLogged(c.classAttended, c.dayCount), c.logged)
            << c.classAttended << " on day " << c.dayCount;
}

}  // namespace
