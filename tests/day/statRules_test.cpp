// The bounds of the statistics and of the day's hours, without a game: what every stat
// operation and every change of the hours keeps.
#include "day/statRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(StatRules, AStatisticIsKeptWithinOneToNinetyNine) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value, kept;
    } cases[] = {
        {50, 50},     {52.5f, 52.5f},     {99, 99},         {1, 1},
        {99.01f, 99}, {0.99f, 1},         {105, 99},        {0, 1},
        {-3, 1},      {1000, 99},         {-1000, 1},       {inf, 99},
        {-inf, 1},    {98.999f, 98.999f}, {1.001f, 1.001f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(stats::bounded(c.value), c.kept) << c.value;
}

TEST(StatRules, AStatisticThatIsNotANumberStaysSo) {
    // It compares with neither bound; the day's operations never make one.
    EXPECT_TRUE(std::isnan(stats::bounded(std::numeric_limits<float>::quiet_NaN())));
}

TEST(StatRules, TheHoursLeftStayWithinADay) {
    const struct {
        int hours, change, left;
    } cases[] = {
        {10, -3, 7},       {22, 5, 24},      {3, -5, 0},       {0, 0, 0},
        {24, 0, 24},       {24, 1, 24},      {0, -1, 0},       {5, 19, 24},
        {5, -5, 0},        {14, -14, 0},     {30, -3, 24},  // more than a day to start with: the
                                                            // change lands on the bound
        {-4, 2, 0},        {INT_MAX, 1, 24}, {INT_MIN, -1, 0}, {INT_MAX, INT_MIN, 0},
        {12, INT_MAX, 24},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stats::hoursAfter(c.hours, c.change), c.left) << c.hours << " + " << c.change;
}

}  // namespace
