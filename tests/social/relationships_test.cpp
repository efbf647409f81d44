// The steady partner on the real main scene: meeting someone, dates, arguments and both
// break-ups, the exes they leave and the exes list.
#include <gtest/gtest.h>

#include "day/events.h"
#include "platform/Format.h"
#include "social/partnerRules.h"
#include "social/socialSupport.h"

namespace {

TEST(Partner, MeetingSomeoneGivesAWholePartnerOfTheOtherGenderOnce) {
    for (const char* gender : {"femaleButton", "maleButton"}) {
        SCOPED_TRACE(gender);
        SocialLife s(gender);
        player& p = s.p();
        // Counted after the new game has run, so lines logged while the life was set up do not
        // matter.
        const size_t logged = p.actionLog.size();
        s.h->play("press Love");
        EXPECT_EQ(s.h->show("getRelationships"), "Meet someone | shown | interactable");
        s.h->play("press Meet someone");
        // Nothing is said: no pop-up and no log line; the partner's button tells who it is.
        EXPECT_EQ(s.h->show("infoPopUp"), "hidden");
        EXPECT_EQ(p.actionLog.size(), logged);
        EXPECT_EQ(p.taken, 1);
        EXPECT_EQ(p.relationshipGender, p.gender == "Female" ? "Male" : "Female");
        // The partner is drawn, so only ranges are checked, with both ends allowed: 40 and 89
        // pass, 39 and 90 fail.
        EXPECT_GE(p.relationshipMeter, 40);
        EXPECT_LE(p.relationshipMeter, 89);
        EXPECT_GE(p.relationShipAge, 18);
        EXPECT_GT(p.relationshipHealth, 0);  // drawn while still single
        EXPECT_EQ(s.h->show("relationshipMeter"), platform::fmt::General(p.relationshipMeter));
        const std::string suffix =
            p.relationshipGender == "Male" ? " (Boyfriend)" : " (Girlfriend)";
        EXPECT_EQ(s.h->show("relationshipButtonActivate"),
                  p.relationshipName + suffix + " | shown | interactable");
        // The meeting button goes away only after a short wait, so the clock has to move first.
        // Searching for the middle field ignores what the rest of the line says.
        s.h->play("wait 0.1");
        EXPECT_NE(s.h->show("getRelationships").find("| hidden |"), std::string::npos);
        // Taken: a second meeting changes nothing.
        const player before = p;
        // Called directly, because the button is hidden by now. The comparison is with a copy of
        // the whole record, so a change outside the partner's own fields is noticed too.
        s.rel().getRelationships();
        EXPECT_EQ(p, before);
    }
}

// A names table with nobody of the gender wanted: one pop-up instead of an endless draw.
TEST(Partner, MeetingSomeoneWithNobodyOfTheOtherGenderSaysSo) {
    SocialLife s("femaleButton");
    // A reference into the table the component draws from, so erasing rows here changes what the
    // press below can find.
    auto& rows = s.rel().names->all_names;
    std::erase_if(rows, [](const names::name& n) { return n.Gender == "Male"; });
    // Rows must remain, or the test would be about an empty table and not about a missing gender.
    ASSERT_FALSE(rows.empty());
    s.h->play("press Love\npress Meet someone");
    EXPECT_EQ(s.h->show("popUpText"), "Nobody new to meet today.");
    EXPECT_EQ(s.p().taken, 0);
}

// A date takes two hours, or the single hour that is left. With none left it is refused, and the
// refusal still costs 5 happiness and 5 on the meter.
TEST(Partner, ADateCostsTwoHoursButNeverMoreThanAreLeft) {
    struct Case {
        int hours, hoursAfter;
        float happinessChange, meterChange;
    };
    for (const Case& c : {Case{0, 0, -5, -5}, Case{1, 0, 5, 5}, Case{5, 3, 5, 5}}) {
        SCOPED_TRACE(c.hours);
        SocialLife s;
        s.partner("Sam Ortiz", "Male", 50);
        player& p = s.p();
        // Starting at 50 leaves room for a change of 5 either way, so the sums below are exact.
        p.happiness = 50;
        p.hoursLeft = c.hours;
        s.h->play("press Love\npress relationshipButtonActivate\npress Go on a date");
        EXPECT_EQ(p.hoursLeft, c.hoursAfter);
        EXPECT_EQ(p.happiness, 50 + c.happinessChange);
        EXPECT_EQ(p.relationshipMeter, 50 + c.meterChange);
        EXPECT_EQ(s.h->show("hoursLeftText"), "Hours left:" + std::to_string(c.hoursAfter));
        EXPECT_EQ(s.h->show("popUpText"),
                  c.hours == 0 ? "You do not have enough time. \n Start a new day to continue"
                               : "I went on a date with my boyfriend, Sam Ortiz.");
    }
}

// One candidate whose change is known, so the meter's path is exact.
void oneCandidate(SocialLife& s, float change) {
    // With one row in the list, whichever candidate is drawn is this one. Its last value is the
    // row's own effect on the meter.
    s.rel().relationshipArgumentList = {
        {"I called their band a phase.", "They played louder.", 0, 0, 0, 0, 0, 1, 1, change}};
    // Marks the list as already built. Otherwise the first argument would build its own candidates
    // and the known row would not be used.
    s.rel().listGenerated = 1;
}

// An argument costs 5 on the meter besides the row's own change, and 5 happiness. The relationship
// ends if the meter is then 10 or less.
TEST(Partner, AnArgumentThatLeavesTenOrLessEndsTheRelationship) {
    struct Case {
        float meter, change, after;
        bool ends;
    };
    // 24 - 10 - 5 = 9 and 25 - 10 - 5 = 10 both end it, while 26 - 10 - 5 = 11 does not. 90 + 20 -
    // 5 = 105 is held at 99.
    for (const Case& c : {Case{24, -10, 9, true}, Case{25, -10, 10, true}, Case{26, -10, 11, false},
                          Case{90, 20, 99, false}}) {
        SCOPED_TRACE(c.meter);
        SocialLife s;
        s.partner("Sam Ortiz", "Male", c.meter);
        oneCandidate(s, c.change);
        s.p().happiness = 50;
        s.h->play("press Love\npress relationshipButtonActivate\npress Argue\nwait 0.4");
        // At 0.4 s nothing has changed; the next 0.1 s reaches the half second at which the
        // argument lands.
        EXPECT_EQ(s.p().relationshipMeter, c.meter);  // not yet
        s.h->play("wait 0.1");
        EXPECT_EQ(s.p().relationshipMeter, c.after);
        EXPECT_EQ(s.p().happiness, 45);
        EXPECT_EQ(s.h->show("headerText"), "Take that");
        EXPECT_EQ(s.p().taken, c.ends ? 0 : 1);
        EXPECT_EQ(s.p().exList.size(), c.ends ? 1u : 0u);
        const std::string argument =
            "\n <b>Sam Ortiz (Boyfriend): </b> \nI called their band a phase.\nThey played "
            "louder.\n\n";
        // When it ends, the goodbye is logged after the argument, so the argument is the last line
        // but one. The goodbye also takes over the pop-up's body, while the header stays the same.
        if (c.ends) {
            EXPECT_EQ(s.lastLog(), "My boyfriend Sam Ortiz does not want to date me anymore.\n");
            EXPECT_EQ(s.p().actionLog.rbegin()[1], argument);
            EXPECT_EQ(s.h->show("popUpText"),
                      "My boyfriend Sam Ortiz does not want to date me anymore.");
            EXPECT_EQ(s.h->show("currentRelationshipPanel"), "hidden");
            // Looking backwards from position 0 is a starts-with test, so text after the state
            // fields is ignored.
            EXPECT_EQ(s.h->show("singleButtonActivate").rfind("Single | shown | interactable", 0),
                      0u);
        } else {
            EXPECT_EQ(s.lastLog(), argument);
        }
    }
}

// With no list built yet, the argument needs half a second more than usual: nothing is logged at
// 0.95 s, and one line is there at 1.05 s.
TEST(Partner, TheFirstArgumentOfASceneBuildsItsCandidatesAndTakesASecond) {
    SocialLife s;
    s.partner("Sam Ortiz", "Male", 60);
    const size_t logged = s.p().actionLog.size();
    s.h->play("press Love\npress relationshipButtonActivate\npress Argue\nwait 0.95");
    EXPECT_EQ(s.p().actionLog.size(), logged);
    s.h->play("wait 0.1");
    EXPECT_EQ(s.p().actionLog.size(), logged + 1);
    EXPECT_EQ(s.h->show("headerText"), "Take that");
    // The loop below would pass on an empty list without checking anything, so the test stops here
    // if there are no candidates.
    ASSERT_FALSE(s.rel().relationshipArgumentList.empty());
    for (const auto& c : s.rel().relationshipArgumentList)
        EXPECT_EQ(c.male, 1);  // suits a boyfriend
    // Every day rebuilds the list instead of adding to it.
    const size_t rows = s.rel().relationshipArgumentList.size();
    // The day's reset lets the next argument build the list again. If rows were added to the old
    // ones, the first pass would already find twice as many. The wait lets each argument finish
    // before the next day.
    for (int day = 0; day < 3; ++day) {
        s.h->game->dayCycle()->resetValues();
        s.rel().startArgument();
        EXPECT_EQ(s.rel().relationshipArgumentList.size(), rows);
        s.h->play("wait 0.5");
    }
}

TEST(Partner, AnArgumentWithNothingToArgueAboutSaysSoOnceAndStops) {
    SocialLife s;
    s.partner("Kit", "", 60);  // a gender no argument row is for
    const size_t logged = s.p().actionLog.size();
    s.h->play("press Love\npress relationshipButtonActivate");
    s.rel().Argue();
    // Longer than the whole second a first argument takes, so the outcome is settled by now.
    s.h->play("wait 1.1");
    EXPECT_EQ(s.h->show("popUpText"), "We could not even find something to argue about.");
    // A routine still waiting here would mean that the search for an argument goes on after the
    // pop-up has given up.
    EXPECT_FALSE(s.rel().hasPendingRoutines());
    EXPECT_EQ(s.p().actionLog.size(), logged);
    EXPECT_EQ(s.p().relationshipMeter, 60);
}

// An argument resolves half a second after the press, whatever screen the player has gone
// to meanwhile.
TEST(Partner, AnArgumentResolvesHalfASecondAfterThePressWhereverThePlayerIs) {
    SocialLife s;
    s.partner("Sam Ortiz", "Male", 60);
    oneCandidate(s, -3);
    // The waits add up to 0.1, then 0.4, then 0.5 s from the press. Both panels are closed in
    // between, and the result must neither be lost nor reopen them.
    s.h->play("press Love\npress relationshipButtonActivate\npress Argue\nwait 0.1");
    s.h->play("press currentRelationshipPanel Back\npress RelationshipsPanel Back\nwait 0.3");
    EXPECT_EQ(s.p().relationshipMeter, 60);  // not yet
    s.h->play("wait 0.1");
    EXPECT_EQ(s.h->show("currentRelationshipPanel"), "hidden");
    EXPECT_EQ(s.h->show("infoPopUp"), "shown");
    EXPECT_EQ(s.h->show("headerText"), "Take that");
    // 60 - 3 for the row - 5 for arguing = 52.
    EXPECT_EQ(s.p().relationshipMeter, 52);
    EXPECT_EQ(s.lastLog(),
              "\n <b>Sam Ortiz (Boyfriend): </b> \nI called their band a phase.\nThey played "
              "louder.\n\n");
}

// Breaking up asks first; No keeps the partner.
TEST(Partner, BreakingUpAsksAreYouSure) {
    // The first press only opens the question; the record stays as it is until the answer.
    SocialLife s;
    s.partner("Sam Ortiz", "Male", 60);
    s.h->play("press Love\npress relationshipButtonActivate\npress Break up");
    EXPECT_EQ(s.h->show("breakUpQuestion"), "shown");
    EXPECT_EQ(s.h->show("breakUpQuestionText"), "Are you sure?");
    EXPECT_EQ(s.p().taken, 1);
    s.h->play("press No");
    EXPECT_EQ(s.h->show("breakUpQuestion"), "hidden");
    EXPECT_EQ(s.p().taken, 1);
    EXPECT_TRUE(s.p().exList.empty());
    // Answering No must leave the button usable. The answer is pressed by its caption here, while
    // other tests use the object name confirmBreakUp.
    s.h->play("press Break up\npress Yes, break up");
    EXPECT_EQ(s.p().taken, 0);
    EXPECT_EQ(s.p().exList.size(), 1u);
}

TEST(Partner, ABreakUpRecordsOneExWithThePartnersQualities) {
    SocialLife s;
    s.partner("Sam Ortiz", "Male", 60);
    s.h->play("press Love\npress relationshipButtonActivate\npress Break up\npress confirmBreakUp");
    ASSERT_EQ(s.p().exList.size(), 1u);
    // The type and the record's list share the name exList. The size was asserted first because
    // the line indexes into the list.
    const exList& ex = s.p().exList[0];
    EXPECT_EQ(ex.exName, "Sam Ortiz");
    EXPECT_EQ(ex.exGender, "Male");
    EXPECT_EQ(ex.exAge, 22);
    EXPECT_EQ(ex.exRelationship, 61.5f);  // the partner's health, not the meter
    EXPECT_EQ(s.p().taken, 0);
    EXPECT_EQ(s.lastLog(), "I broke up with my boyfriend Sam Ortiz.\n");
    EXPECT_EQ(s.h->show("popUpText"), "I broke up with my boyfriend Sam Ortiz.");
}

// The relationship bar shows the record's meter whether or not there is a partner: after a
// break-up it keeps the last partner's figure. The partner's panel gives their age.
TEST(Partner, TheBarShowsTheMeterWithOrWithoutAPartnerAndThePanelGivesTheAge) {
    SocialLife s;
    EXPECT_EQ(s.p().taken, 0);
    EXPECT_EQ(s.h->show("relationshipMeter"), "0");  // a new life's first day
    s.partner("Sam Ortiz", "Male", 60);
    // partner() itself only calls displayRelationShip(), so the values are refreshed explicitly
    // before the bar is read.
    s.ctl().updateUIValues();
    EXPECT_EQ(s.h->show("relationshipMeter"), "60");
    s.h->play("press Love\npress relationshipButtonActivate");
    EXPECT_EQ(s.h->show("relationshipAgeText"), "Age: 22");
    s.h->play("press Break up\npress confirmBreakUp");
    EXPECT_EQ(s.p().taken, 0);
    EXPECT_EQ(s.p().relationshipMeter, 60);
    EXPECT_EQ(s.h->show("relationshipMeter"), "60");
    // The pop-up and the panel are closed before the day is ended, to show that a new day does not
    // clear the old figure either.
    s.h->play("press closePopUp\npress RelationshipsPanel Back");
    s.h->nextDay();
    EXPECT_EQ(s.h->show("relationshipMeter"), "60");
    // A single life whose record holds another figure shows that one.
    s.p().relationshipMeter = 37.5f;
    s.ctl().updateUIValues();
    EXPECT_EQ(s.h->show("relationshipMeter"), "37.5");
}

TEST(Partner, AnArgumentStillPendingWhenTheRelationshipEndsIsDropped) {
    // Break up just after an Argue press.
    {
        // The break-up comes 0.2 s after the press and the wait runs well past 0.5 s. Had the
        // argument landed, the meter would be 52 and happiness 45.
        SocialLife s;
        s.partner("Sam Ortiz", "Male", 60);
        oneCandidate(s, -3);
        s.p().happiness = 50;
        s.h->play(
            "press Love\npress relationshipButtonActivate\npress Argue\nwait 0.2\npress "
            "Break up\npress confirmBreakUp\nwait 1");
        EXPECT_EQ(s.p().exList.size(), 1u);
        EXPECT_EQ(s.p().happiness, 50);
        EXPECT_EQ(s.lastLog(), "I broke up with my boyfriend Sam Ortiz.\n");
        EXPECT_EQ(s.p().relationshipMeter, 60);
    }
    // Two arguments within 0.5 s, the first of which ends it.
    {
        // The first argument ends it at 0.5 s, since 20 - 10 - 5 = 5. The second, started at 0.2
        // s, would land at 0.7 s and find nobody. Happiness of 45 and not 40 shows that only one
        // counted.
        SocialLife s;
        s.partner("Sam Ortiz", "Male", 20);
        oneCandidate(s, -10);
        s.p().happiness = 50;
        s.h->play("press Love\npress relationshipButtonActivate\npress Argue\nwait 0.2");
        s.rel().Argue();
        s.h->play("wait 1");
        EXPECT_EQ(s.p().exList.size(), 1u);
        EXPECT_EQ(s.p().happiness, 45);
        EXPECT_EQ(s.lastLog(), "My boyfriend Sam Ortiz does not want to date me anymore.\n");
    }
    // A new partner met within that half second is not argued with either.
    {
        // Here somebody is the partner again when the argument falls due, so checking only for a
        // partner would not be enough: Lee would drop to 70 - 3 - 5 = 62.
        SocialLife s;
        s.partner("Sam Ortiz", "Male", 60);
        oneCandidate(s, -3);
        s.rel().Argue();
        s.h->play(
            "wait 0.1\npress Love\npress relationshipButtonActivate\npress Break up\npress "
            "confirmBreakUp");
        s.partner("Lee Park", "Male", 70);
        s.h->play("wait 1");
        EXPECT_EQ(s.p().relationshipMeter, 70);
        EXPECT_EQ(s.p().exList.size(), 1u);
    }
}

TEST(Partner, BreakingUpWithAClassmateMarksThemAsDatedBefore) {
    for (bool mine : {true, false}) {
        SCOPED_TRACE(mine ? "the character's decision" : "the partner's");
        SocialLife s;
        player& p = s.p();
        // The partner is the second row, so marking the first classmate by mistake would show.
        p.classmatesList = {{"Noa Levi", "Male", 80, 20, 0, 0, 0, 0},
                            {"Sam Ortiz", "Male", 70, 21, 0, 1, 1, 0}};
        p.datingClassmate = 1;
        // 60 is well clear of the limit for the character's own decision. 12 - 5 - 5 = 2 makes the
        // partner leave after the argument below.
        s.partner("Sam Ortiz", "Male", mine ? 60 : 12);
        if (mine) {
            s.h->play(
                "press Love\npress relationshipButtonActivate\npress Break up\npress "
                "confirmBreakUp");
        } else {
            oneCandidate(s, -5);
            s.h->play("press Love\npress relationshipButtonActivate");
            s.rel().Argue();
            s.h->play("wait 0.5");
        }
        EXPECT_EQ(p.datingClassmate, 0);
        EXPECT_EQ(p.classmatesList[1].datingPlayer, 0);
        EXPECT_EQ(p.classmatesList[1].datedPlayerInPast, 1);
        // The partner's health replaces the 70 the classmate started with, just as it becomes the
        // ex's figure.
        EXPECT_EQ(p.classmatesList[1].classmateRelationship, 61.5f);
        EXPECT_EQ(p.classmatesList[0].datedPlayerInPast, 0);  // never dated
        EXPECT_EQ(p.classmatesList[0].classmateRelationship, 80);
        EXPECT_EQ(p.exList.size(), 1u);
    }
}

TEST(Partner, TheSingleButtonTeasesTheLoner) {
    struct Case {
        const char* button;
        const char* body;
    };
    // The two bodies differ in more than the last words: the second has a space after "single."
    // that the first lacks. The comparison is exact, so both must stay as they are.
    for (const Case& c :
         {Case{"femaleButton", "Psst \n You are currently single.\n\n\n Get a boyfriend maybe?"},
          Case{"maleButton", "Psst \n You are currently single. \n\n\n Get a girlfriend maybe?"}}) {
        SocialLife s(c.button);
        const size_t logged = s.p().actionLog.size();
        s.h->play("press Love\npress Single");
        // The whole pop-up is compared, including its additional part, which must be hidden and
        // empty.
        EXPECT_EQ(s.h->output("popup"), std::string("pop-up: shown\nheader: Loner\nbody: ") +
                                            c.body + "\nadditional (hidden): \n");
        EXPECT_EQ(s.p().actionLog.size(), logged);
    }
}

TEST(Exes, EachExGetsOneEntryHoweverOftenTheListIsShown) {
    SocialLife s;
    s.partner("Sam Ortiz", "Male", 60);
    s.h->play(
        "press Love\npress relationshipButtonActivate\npress Break up\npress confirmBreakUp\npress "
        "closePopUp");
    s.h->play("press Exes");
    EXPECT_EQ(s.h->show("exesPanel"), "shown");
    EXPECT_EQ(s.entries("exesGrid"), 1);
    s.h->play("press exesPanel Back");
    EXPECT_EQ(s.h->show("RelationshipsPanel"), "shown");  // back where the player came from
    // Made while the relationships panel is open, so the next script starts at the partner's
    // button without pressing Love.
    s.partner("Lee Park", "Male", 60);
    s.h->play(
        "press relationshipButtonActivate\npress Break up\npress confirmBreakUp\npress "
        "closePopUp\npress Exes");
    EXPECT_EQ(s.entries("exesGrid"), 2);
    // Showing the list again must not add to it; entries() leaves out children that are already
    // destroyed.
    s.h->play("press exesPanel Back\npress Exes");
    EXPECT_EQ(s.entries("exesGrid"), 2);
    // There is no space after the colon here, unlike "Age: 22" on the partner's panel.
    EXPECT_EQ(s.h->show("exAgeLabel"), "Age:22");
}

// Every ex's entry only teases what may come: "Coming Soon", "Watch out ;)", and no panel of
// its own, whichever way the relationship ended.
TEST(Exes, AnExsEntryShowsComingSoon) {
    SocialLife s;
    s.partner("Sam Ortiz", "Male", 60);
    s.h->play(
        "press Love\npress relationshipButtonActivate\npress Break up\npress "
        "confirmBreakUp\npress closePopUp");
    s.partner("Lee Park", "Male", 12);
    // 12 - 5 - 5 = 2, so this partner does the leaving, whereas the first was left by the
    // character.
    oneCandidate(s, -5);
    s.h->play("press relationshipButtonActivate\npress Argue\nwait 0.6\npress closePopUp");
    s.rel().recordEx("Kai Moana", "Male", 40, 24, social::kHookUp);
    s.p().exList.push_back({"Old Flame", "Male", 30, 20, 9, 0, "", 0});  // an older save's ex
    s.h->play("press Exes");
    // The names below are pressed one by one, so a missing entry should stop the test here.
    ASSERT_EQ(s.entries("exesGrid"), 4);
    for (const char* name : {"Sam Ortiz", "Lee Park", "Kai Moana", "Old Flame"}) {
        SCOPED_TRACE(name);
        s.h->play(std::string("press ") + name);
        EXPECT_EQ(s.h->show("infoPopUp"), "shown");
        EXPECT_EQ(s.h->show("headerText"), "Coming Soon");
        EXPECT_EQ(s.h->show("popUpText"), "Watch out ;)");
        EXPECT_EQ(s.h->show("exesPanel"), "shown");
        EXPECT_EQ(platform::findAnywhere(s.h->game->engine, "exesDetailedPanel"), nullptr);
        // Closed each time, so that the next "shown" can only come from the next press.
        s.h->play("press closePopUp");
    }
}

}  // namespace
