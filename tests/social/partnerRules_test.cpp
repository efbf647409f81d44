// The rules of the steady partner without a scene: whom "Meet someone" looks for, what a
// date and an argument do, the meter at which the partner leaves, and what an ended
// relationship leaves behind.
#include "social/partnerRules.h"

#include <gtest/gtest.h>

namespace {

using social::dateAnswer;
using social::meetingAnswer;

// Makes one row for each gender given, in that order. All share the name Sam, so only the gender
// can decide a case.
std::vector<names::name> firstNames(std::initializer_list<const char*> genders) {
    std::vector<names::name> rows;
    for (const char* g : genders) rows.push_back({"Sam", g, "", "", ""});
    return rows;
}

// The wanted gender is filled in even when no row has it, so a nobody answer still says who was
// looked for; only a life already taken leaves it empty.
TEST(PartnerRules, MeetingSomeoneLooksForTheOtherGenderAndNeedsARowOfIt) {
    struct Case {
        int taken;
        const char* me;
        std::vector<names::name> rows;
        meetingAnswer answer;
        const char* wanted;
    } cases[] = {
        {0, "Male", firstNames({"Male", "Female"}), meetingAnswer::someone, "Female"},
        {0, "Female", firstNames({"Male", "Female"}), meetingAnswer::someone, "Male"},
        {0, "", firstNames({"Male"}), meetingAnswer::someone, "Male"},  // anyone else: a man
        {0, "Male", firstNames({"Male", "Male"}), meetingAnswer::nobody, "Female"},
        {0, "Female", {}, meetingAnswer::nobody, "Male"},
        {1, "Male", firstNames({"Female"}), meetingAnswer::alreadyTaken, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taken << " " << c.me);
        const social::meeting m = social::meetingSomeone(c.taken, c.me, c.rows);
        EXPECT_EQ(m.answer, c.answer);
        EXPECT_EQ(m.wanted, c.wanted);
    }
}

// Happiness and meter are changes to apply, whereas hoursLeft is the new total. A date takes two
// hours: 5 become 3, and 1 becomes 0 and not -1. The partner's gender must match exactly, so
// "male" counts as no partner and costs nothing.
TEST(PartnerRules, ADateNeedsAnHourAndAPartnerOfAKnownGender) {
    struct Case {
        int hoursLeft;
        const char* partner;
        dateAnswer answer;
        float happiness, meter;
        int hoursAfter;
    } cases[] = {
        {0, "Male", dateAnswer::noTime, -5, -5, 0},  // the lost time costs both
        {0, "", dateAnswer::noTime, -5, -5, 0},      // said before the partner's gender
        {1, "Female", dateAnswer::date, 5, 5, 0},    // never below 0
        {2, "Male", dateAnswer::date, 5, 5, 0},     {5, "Male", dateAnswer::date, 5, 5, 3},
        {5, "", dateAnswer::noPartner, 0, 0, 5},    {5, "male", dateAnswer::noPartner, 0, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hoursLeft << " '" << c.partner << "'");
        const social::dateOutcome d = social::goingOnADate(c.hoursLeft, c.partner);
        EXPECT_EQ(d.answer, c.answer);
        EXPECT_EQ(d.happiness, c.happiness);
        EXPECT_EQ(d.meter, c.meter);
        EXPECT_EQ(d.hoursLeft, c.hoursAfter);
    }
}

// The row's change is already in the returned meter, while the flat -5 comes back apart in
// meterChange: 24 with -10 gives 14, not 9. A caller has to apply that second part itself.
TEST(PartnerRules, AnArgumentTakesTheRowsChangeAndThePartnerLeavesAtTenOrLess) {
    struct Case {
        float meter, change, afterRow;
    } cases[] = {{24, -10, 14}, {90, 20, 110}, {5, -30, -25}};
    for (const Case& c : cases) {
        const social::partnerArgument a = social::arguingWithPartner(c.meter, c.change);
        EXPECT_FLOAT_EQ(a.meter, c.afterRow) << c.meter << " " << c.change;  // no bound yet
        EXPECT_EQ(a.happiness, -5);
        EXPECT_EQ(a.meterChange, -5);
    }
    // The limit is inclusive and not rounded: 10 ends the relationship, 10.5 does not.
    struct Leaves {
        float meter;
        bool leaves;
    } ends[] = {{9, true}, {10, true}, {10.5f, false}, {11, false}, {1, true}, {99, false}};
    for (const Leaves& e : ends) EXPECT_EQ(social::partnerLeaves(e.meter), e.leaves) << e.meter;
}

TEST(PartnerRules, AnEndedRelationshipLeavesAnExAndAFreedClassmate) {
    // The arguments put health before age, and 12 before 3; the record holds both pairs the other
    // way round. Comparing whole records catches a swap.
    const exList ex = social::exOf("Kai Moana", "Male", 61.5f, 24, social::kTheyEndedIt, 12, 3);
    EXPECT_EQ(ex, (exList{"Kai Moana", "Male", 24, 61.5f, 3, 0, social::kTheyEndedIt, 12}));

    // The classmate starts at 70 with the last two values 1 and 0. Afterwards the relationship's
    // 61.5 replaces the 70 and those two values change places, while the rest stays as it was.
    classmatesList mate{"Ana Lima", "Female", 70, 19, 0, 4, 1, 0};
    const classmatesList freed = social::afterDating(mate, 61.5f);
    EXPECT_EQ(freed, (classmatesList{"Ana Lima", "Female", 61.5f, 19, 0, 4, 0, 1}));
}

}  // namespace
