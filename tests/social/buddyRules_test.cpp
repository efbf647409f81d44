// The rules of buddies without a scene: how many a life makes by its popularity, what an
// argument and a hang-out do to buddiness and hours, and what a buddy answers to being
// asked out.
#include "social/buddyRules.h"

#include <gtest/gtest.h>

#include "day/statRules.h"

namespace {

using social::buddyAnswer;
using social::drawRange;

TEST(BuddyRules, TheCountDrawnFollowsPopularity) {
    struct Case {
        float socialLife;
        std::optional<drawRange> draw;  // a life makes one more than the count drawn
    } cases[] = {
        {0, drawRange{0, 2}},   {40, drawRange{0, 2}},    {40.5f, drawRange{1, 4}},
        {70, drawRange{1, 4}},  {70.5f, drawRange{2, 8}}, {100, drawRange{2, 8}},
        {100.5f, std::nullopt},  // nothing drawn
    };
    for (const Case& c : cases)
        EXPECT_EQ(social::buddyCountDraw(c.socialLife), c.draw) << c.socialLife;
}

TEST(BuddyRules, AnArgumentNeverLeavesLessThanOneAndTakesNoTime) {
    struct Case {
        float buddiness, change, after;
    } cases[] = {
        {3, -5, 1},                      // from 3 to -2: 1
        {5, -5, 1},                      // exactly 0: 1
        {5.5f, -5, 0.5f},                // above 0 stays
        {60, -8, 52},     {95, 9, 104},  // an argument is never capped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buddiness << " " << c.change);
        const social::buddyMeeting m = social::arguingWithBuddy(c.buddiness, c.change);
        EXPECT_FLOAT_EQ(m.buddiness, c.after);
        EXPECT_EQ(m.hours, 0);
    }
}

TEST(BuddyRules, AHangOutStopsAtNinetyNineAndTakesThreeHours) {
    struct Case {
        float buddiness, change, after;
    } cases[] = {
        {97, 5, 99},                                   // 102: 99
        {94, 5, 99},                                   // exactly the cap
        {50, 8, 58}, {50, -2.5f, 47.5f}, {2, -5, -3},  // a loss is not floored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buddiness << " " << c.change);
        const social::buddyMeeting m = social::hangingOutWithBuddy(c.buddiness, c.change);
        EXPECT_FLOAT_EQ(m.buddiness, c.after);
        EXPECT_EQ(m.hours, -3);
    }
    EXPECT_TRUE(stats::anHourLeft(1));
    EXPECT_FALSE(stats::anHourLeft(0));
}

TEST(BuddyRules, WhatABuddyAnswersToBeingAskedOut) {
    struct Case {
        const char* what;
        int taken;
        const char* me;
        const char* them;
        float buddiness;
        buddyAnswer answer;
    } cases[] = {
        {"a yes at exactly forty", 0, "Female", "Male", 40, buddyAnswer::yes},
        {"a yes the other way round", 0, "Male", "Female", 90, buddyAnswer::yes},
        {"just under forty", 0, "Female", "Male", 39.9f, buddyAnswer::rejected},
        {"under forty is said before the gender", 0, "Female", "Female", 10, buddyAnswer::rejected},
        {"she is straight", 0, "Female", "Female", 70, buddyAnswer::straightShe},
        {"he is straight", 0, "Male", "Male", 70, buddyAnswer::straightHe},
        {"a gender text that is neither", 0, "Female", "", 70, buddyAnswer::none},
        {"taken", 1, "Female", "Male", 70, buddyAnswer::doubleDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buddyList b;
        b.buddyGender = c.them;
        b.buddiness = c.buddiness;
        EXPECT_EQ(social::askingBuddyOut(c.taken, c.me, &b), c.answer);
    }
    EXPECT_EQ(social::askingBuddyOut(0, "Male", nullptr), buddyAnswer::none);
    EXPECT_EQ(social::askingBuddyOut(1, "Male", nullptr), buddyAnswer::doubleDate);
}

}  // namespace
