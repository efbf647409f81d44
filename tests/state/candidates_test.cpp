// Candidates made from the interaction rows: each kind of person reads its own columns, and
// the draw hands on only a candidate that suits the person's gender.
#include "state/candidates.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"

namespace {

// Two rows whose columns differ for every kind of person, so a wrong column shows.
std::vector<arguments::Item> twoRows() {
    arguments::Item forAll;
    forAll.argumentName = "I ate their lunch.";
    forAll.outcome = "They noticed.";
    forAll.health = 1;
    forAll.happiness = 2;
    forAll.appearance = 3;
    forAll.socialLife = 4;
    forAll.intelligence = 6;
    forAll.classmate = 1;
    forAll.classmateMale = 1;
    forAll.classmateRelationship = -3;
    forAll.buddies = 1;
    forAll.buddyFemale = 1;
    forAll.buddyHealth = 7;
    forAll.teacher = 1;
    forAll.teacherRelationship = -11;
    forAll.boyfriend = 1;
    forAll.relationship = 5;
    arguments::Item forNobody;
    forNobody.argumentName = "I was late.";
    forNobody.girlfriend = 1;
    forNobody.relationship = -8;
    return {forAll, forNobody};
}

}  // namespace

TEST(CandidateRows, EachKindOfPersonReadsItsOwnColumns) {
    struct Case {
        const char* kind;
        const candidates::person& who;
        int male, female;
        float relationship;
    };
    const auto rows = twoRows();
    for (const Case& c : {Case{"classmate", candidates::classmate, 1, 0, -3},
                          Case{"buddy", candidates::buddy, 0, 1, 7},
                          Case{"teacher", candidates::teacher, 0, 0, -11}}) {
        SCOPED_TRACE(c.kind);
        std::vector<candidates::candidate> list(3);  // left over from before
        candidates::rebuildFor(list, rows, c.who);
        ASSERT_EQ(list.size(), 1u);  // the second row is meant for none of them
        const candidates::candidate& got = list[0];
        EXPECT_EQ(got.name, "I ate their lunch.");
        EXPECT_EQ(got.outcome, "They noticed.");
        EXPECT_EQ(got.health + got.happiness + got.appearance + got.socialLife, 10);
        EXPECT_EQ(got.intelligence, 6);
        EXPECT_EQ(got.male, c.male);
        EXPECT_EQ(got.female, c.female);
        EXPECT_EQ(got.relationship, c.relationship);
    }
    // The partner's rows are those that suit the partner's gender.
    std::vector<candidates::candidate> list;
    candidates::rebuildForPartner(list, rows, "Female");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "I was late.");
    EXPECT_EQ(list[0].relationship, -8);
    candidates::rebuildForPartner(list, rows, "Male");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].relationship, 5);
    candidates::rebuildForPartner(list, rows, "Other");
    EXPECT_TRUE(list.empty());
}

TEST(CandidateRows, DrawAndApplyHandsOnOnlyACandidateThatSuits) {
    const std::vector<candidates::candidate> list{{"for men", "", 0, 0, 0, 0, 0, 1, 0, 2},
                                                  {"for women", "", 0, 0, 0, 0, 0, 0, 1, 4}};
    platform::ScriptedRandom random;
    random.pushInt(0);  // for men: drawn again
    random.pushInt(1);
    int position = -1;
    std::vector<std::string> applied;
    auto apply = [&](const candidates::candidate& c) { applied.push_back(c.name); };
    EXPECT_TRUE(candidates::drawAndApply(list, random, position, "Female", apply));
    EXPECT_EQ(position, 1);
    EXPECT_EQ(applied, std::vector<std::string>{"for women"});
    // Nobody suits: nothing is drawn or applied.
    position = -1;
    EXPECT_FALSE(candidates::drawAndApply(list, random, position, "Other", apply));
    EXPECT_EQ(position, -1);
    EXPECT_EQ(applied.size(), 1u);
}
