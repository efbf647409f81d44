// A job's pay without a game: a day's wage from the hours and the hourly pay, and what each
// morning credits, by weekday and employment.
#include "state/earnings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "state/savedLife.h"

namespace {

TEST(Wage, TheHoursTimesTheWholeDollarsOfThePay) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        int hours;
        float pay;
        int64_t wage;
    } cases[] = {
        {4, 12.5f, 48},
        {8, 12.9f, 96},
        {3, 7.999f, 21},
        {7, 10.0f, 70},
        {5, 0.99f, 0},
        {0, 15.0f, 0},
        {-3, 15.0f, 0},
        {5, -4.0f, 0},
        {8, nan, 0},
        {8, inf, 0},
        {8, -inf, 0},
        {2, 5e6f, 2 * static_cast<int64_t>(savedLife::kMaxPay)},  // the pay stops at its limit
        {INT_MAX, 1e30f, savedLife::kMaxBank},                    // and so does the wage
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hours << " hours at " << c.pay);
        EXPECT_EQ(earnings::wage(c.hours, c.pay), c.wage);
    }
}

TEST(Wage, AMorningCreditsThePocketMoneyAndOnAWorkingDayTheWage) {
    const struct {
        int employed, dayOfWeek;
        int64_t wage;
        bool paysWage, jobDayOff;
    } cases[] = {
        {1, 1, 48, true, false},
        {1, 3, 48, true, false},
        {1, 5, 48, true, false},
        {1, 6, 0, false, true},
        {1, 7, 0, false, true},
        {1, 8, 0, false, true},   // a Sunday's press, before the week rolls over
        {1, 0, 48, true, false},  // no weekday known yet: a working day
        {0, 3, 0, false, false},
        {0, 6, 0, false, false},
        {2, 3, 0, false, false},  // only 1 is employed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "weekday " << c.dayOfWeek << ", employed " << c.employed);
        const earnings::morning m = earnings::morningMoney(20, c.employed, 4, 12.5f, c.dayOfWeek);
        EXPECT_EQ(m.pocketMoney, 20);
        EXPECT_EQ(m.wage, c.wage);
        EXPECT_EQ(m.paysWage, c.paysWage);
        EXPECT_EQ(m.jobDayOff, c.jobDayOff);
    }
    // A job paying less than a dollar an hour is a working day that credits nothing.
    const earnings::morning poor = earnings::morningMoney(0, 1, 6, 0.75f, 2);
    EXPECT_TRUE(poor.paysWage);
    EXPECT_EQ(poor.wage, 0);
}

}  // namespace
