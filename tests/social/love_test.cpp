// The dating app on the real main scene: one card of the other gender at a time, passing,
// dating, hooking up, leaving, and the refusal while taken.
#include <gtest/gtest.h>

#include "social/socialSupport.h"

namespace {

// The label holds the first name and the age, as in "Ana, 19".
std::string card(SocialLife& s) {
    return s.h->show("dateNameText");
}

TEST(DatingApp, EveryCardIsOfTheOtherGenderAndComesAlone) {
    for (const char* gender : {"femaleButton", "maleButton"}) {
        SCOPED_TRACE(gender);
        SocialLife s(gender);
        // Worked out from the character's own gender, so the same checks serve both starts.
        const std::string wanted = s.p().gender == "Female" ? "Male" : "Female";
        s.h->play("press Love\npress Dating app");
        EXPECT_EQ(s.h->show("datingAppPopUp"), "shown");
        // Profiles are drawn at random, so one card could be right by luck; 25 in a row make a
        // wrong gender or age very likely to show.
        for (int i = 0; i < 25; ++i) {
            EXPECT_EQ(s.app().dateGender, wanted);
            // Had a passed card stayed behind, this count would grow with each round.
            EXPECT_EQ(s.entries("dateProfiles"), 1);
            EXPECT_EQ(card(s), s.app().dateName + ", " + std::to_string(s.app().dateAge));
            EXPECT_GE(s.app().dateAge, 18);
            EXPECT_LE(s.app().dateAge, 21);
            // The wait gives the card that was passed time to go before the next round counts the
            // profiles.
            s.h->play("press No\nwait 0.02");
        }
        EXPECT_EQ(s.h->show("profileDescriptionText"), "impressive description here");
        // Leaving without a choice takes the card along: the next opening shows one.
        const size_t logged = s.p().actionLog.size();
        s.h->play("press Maybe later\nwait 0.02");
        EXPECT_EQ(s.h->show("datingAppPopUp"), "hidden");
        EXPECT_EQ(s.p().actionLog.size(), logged + 1);
        EXPECT_EQ(s.lastLog(), "I tried a dating app.\n");
        EXPECT_EQ(s.entries("dateProfiles"), 0);
        s.h->play("press Dating app\nwait 0.02");
        // One card again, not two: the one on show when the player left was cleared away and did
        // not wait for the next visit.
        EXPECT_EQ(s.entries("dateProfiles"), 1);
        EXPECT_EQ(s.p().actionLog.size(), logged + 1);  // opening is not logged
    }
}

TEST(DatingApp, TheCardShowsNameAgeAndLooks) {
    SocialLife s;
    s.h->play("press Love");
    // The fields are filled by hand and the card is built straight from them. Opening the app by
    // its button would draw a profile of its own and replace these values.
    s.app().dateName = "Ana";
    s.app().dateAge = 19;
    s.app().appearance = 57;
    s.app().generateProfile();
    EXPECT_EQ(card(s), "Ana, 19");
    // The looks have a label of their own and are not part of the name line.
    EXPECT_EQ(s.h->show("appearanceText"), "57");
}

TEST(DatingApp, ADateMakesAWholePartner) {
    SocialLife s;
    s.h->play("press Love\npress Dating app");
    const love& app = s.app();
    // The partner goes by the full name, while the card shows the first name alone. Name and age
    // are copied before the press because app refers to the live object, whose fields may change
    // with the next profile.
    const std::string name = app.dateName + " " + app.dateLastName;
    const int age = app.dateAge;
    s.h->play("press Date");
    player& p = s.p();
    EXPECT_EQ(p.taken, 1);
    EXPECT_EQ(p.relationshipName, name);
    // The default life has a female character, so the other gender is male.
    EXPECT_EQ(p.relationshipGender, "Male");
    EXPECT_EQ(p.relationShipAge, age);
    // The starting meter is drawn at random, so a range is checked: the lowest start is 40 and the
    // highest 79.
    EXPECT_GE(p.relationshipMeter, 40);
    EXPECT_LE(p.relationshipMeter, 79);
    EXPECT_GT(p.relationshipHealth, 0);
    EXPECT_EQ(s.lastLog(), "I started dating " + name + ".\n");
    EXPECT_EQ(s.h->show("popUpText"), "I started dating " + name + ".");
    EXPECT_EQ(s.h->show("datingAppPopUp"), "hidden");
    // The card goes a moment after the choice, hence the wait before counting.
    s.h->play("press closePopUp\nwait 0.02");
    EXPECT_EQ(s.entries("dateProfiles"), 0);
    EXPECT_EQ(s.h->show("relationshipButtonActivate"),
              name + " (Boyfriend) | shown | interactable");
    // The partner from the app can be dated and argued with like any other.
    s.h->play("press relationshipButtonActivate\npress Go on a date");
    EXPECT_EQ(s.h->show("popUpText"), "I went on a date with my boyfriend, " + name + ".");
}

// A hook-up goes straight to the list of exes without the character being taken in between, so the
// figures of the ex come from the profile and a draw, not from a partner.
TEST(DatingApp, AHookUpLeavesAnExAndTheCharacterSingle) {
    SocialLife s;
    s.h->play("press Love\npress Dating app");
    const love& app = s.app();
    const std::string first = app.dateName, full = app.dateName + " " + app.dateLastName;
    const int age = app.dateAge;
    s.h->play("press Hook up");
    EXPECT_EQ(s.p().taken, 0);
    ASSERT_EQ(s.p().exList.size(), 1u);
    // Refers into the list itself, so it is good for as long as nothing is added to the exes; the
    // steps below add none.
    const exList& ex = s.p().exList[0];
    EXPECT_EQ(ex.exName, full);
    EXPECT_EQ(ex.exGender, "Male");
    EXPECT_EQ(ex.exAge, age);
    EXPECT_GE(ex.exRelationship, 10);
    EXPECT_LE(ex.exRelationship, 89);
    // The log uses the first name alone, unlike the ex's record, which has the full one.
    EXPECT_EQ(s.lastLog(), "I had a one night stand with " + first + ".\n");
    // Finding the text at position 0 means that the line begins with it; what follows is left
    // open.
    EXPECT_EQ(s.h->show("singleButtonActivate").rfind("Single | shown | interactable", 0), 0u);
    s.h->play("press closePopUp\npress Exes");
    EXPECT_EQ(s.entries("exesGrid"), 1);
}

TEST(DatingApp, WhileTakenItRefusesEveryTime) {
    SocialLife s;
    // The partner is given directly, so the refusal is tested apart from the ways of finding one.
    s.partner("Sam Ortiz", "Male", 60);
    s.h->play("press Love");
    // The second round shows that the first refusal left nothing behind that would let the app
    // open or keep it silent. Each try adds its own log entry.
    for (int i = 0; i < 2; ++i) {
        const size_t logged = s.p().actionLog.size();
        s.h->play("press Dating app");
        EXPECT_EQ(s.p().actionLog.size(), logged + 1);
        EXPECT_EQ(s.lastLog(), "I tried to double date.\n");
        EXPECT_EQ(s.h->show("popUpText"), "You cannot double date.");
        EXPECT_EQ(s.h->show("datingAppPopUp"), "hidden");
        // The refusal comes before any profile is made, so no card is left waiting behind the
        // closed panel.
        EXPECT_EQ(s.entries("dateProfiles"), 0);
        s.h->play("press closePopUp");
    }
}

}  // namespace
