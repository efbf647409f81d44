// The rules of classmates without a scene: an argument's and a hang-out's effect on the
// classmate's meter and on the character, and what a classmate answers to being asked out.
#include "college/classmateRules.h"

#include <gtest/gtest.h>

#include "day/statRules.h"

namespace {

using college::classmateAnswer;

TEST(ClassmateRules, AnArgumentMovesTheMeterByTheRowButNeverBelowFifteen) {
    struct Case {
        float meter, change, after;
    } cases[] = {
        {40, -30, 15},  // the floor, not 10
        {40, -25, 15},  // exactly on it
        {40, -24.5f, 15.5f}, {60, -5, 55},
        {60, 2.5f, 62.5f},   {98, 5, 103},  // an argument is never capped
        {10, 2, 15},                        // already below: lifted to the floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.meter << " " << c.change);
        const college::classmateMeeting m = college::arguingWithClassmate(c.meter, c.change);
        EXPECT_FLOAT_EQ(m.meter, c.after);
        EXPECT_EQ(m.happiness, -5);
        EXPECT_EQ(m.hours, 0);
        EXPECT_FALSE(m.refused);
    }
}

TEST(ClassmateRules, AHangOutIsRefusedAtTwentyOrLessAndCappedAtNinetyNine) {
    struct Case {
        float meter, change, after;
        bool refused;
    } cases[] = {
        {20, 30, 15, true},  // refused whatever the row would have done
        {5, 2, 15, true},   {20.5f, 3, 23.5f, false}, {97, 7, 99, false},
        {90, 9, 99, false}, {50, -40, 10, false},  // a loss is not floored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.meter << " " << c.change);
        const college::classmateMeeting m = college::hangingOutWithClassmate(c.meter, c.change);
        EXPECT_FLOAT_EQ(m.meter, c.after);
        EXPECT_EQ(m.refused, c.refused);
        EXPECT_EQ(m.hours, -3);  // refused or not
        EXPECT_EQ(m.happiness, 0);
    }
    EXPECT_FALSE(stats::anHourLeft(0));
    EXPECT_FALSE(stats::anHourLeft(-2));
    EXPECT_TRUE(stats::anHourLeft(1));
}

TEST(ClassmateRules, WhatAClassmateAnswersToBeingAskedOut) {
    struct Case {
        const char* what;
        int taken;
        const char* me;
        const char* them;
        float meter;
        int datedBefore;
        classmateAnswer answer;
    } cases[] = {
        {"a yes at exactly forty", 0, "Female", "Male", 40, 0, classmateAnswer::yes},
        {"a yes the other way round", 0, "Male", "Female", 80, 0, classmateAnswer::yes},
        {"just under forty", 0, "Female", "Male", 39.9f, 0, classmateAnswer::rejected},
        {"the meter is said before the past", 0, "Female", "Male", 10, 1,
         classmateAnswer::rejected},
        {"dated before", 0, "Female", "Male", 99, 1, classmateAnswer::datedBefore},
        {"she is straight", 0, "Female", "Female", 60, 0, classmateAnswer::straightShe},
        {"he is straight", 0, "Male", "Male", 60, 0, classmateAnswer::straightHe},
        {"a gender text that is neither", 0, "Other", "Male", 60, 0, classmateAnswer::none},
        {"taken", 1, "Female", "Male", 99, 0, classmateAnswer::doubleDate},
        {"taken, any other flag", 2, "Female", "Male", 99, 0, classmateAnswer::doubleDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        classmatesList mate;
        mate.classmateGender = c.them;
        mate.classmateRelationship = c.meter;
        mate.datedPlayerInPast = c.datedBefore;
        EXPECT_EQ(college::askingClassmateOut(c.taken, c.me, &mate), c.answer);
    }
    // Nobody open: nothing, unless the character is taken.
    EXPECT_EQ(college::askingClassmateOut(0, "Female", nullptr), classmateAnswer::none);
    EXPECT_EQ(college::askingClassmateOut(1, "Female", nullptr), classmateAnswer::doubleDate);
}

}  // namespace
