// Buddies on the real main scene: how many a life gets, the list and its detail panel, and
// hanging out, arguing and asking out through the controller.
#include <gtest/gtest.h>

#include <map>

#include "platform/Format.h"
#include "social/buddyNameButton.h"
#include "social/socialSupport.h"

namespace {

// Gives the life these buddies (as if made earlier) and lists them.
void befriend(SocialLife& s, std::vector<buddyList> friends) {
    // Marks the buddies as already made, so pressing Buddies later keeps exactly these entries and
    // draws no new ones; the cases count on that.
    s.p().hasBuddy = 1;
    s.p().buddyList = std::move(friends);
    s.bud().generateBuddyButtons();
    // Gives the list time to finish filling, because its Back button does not answer until then.
    s.h->play("wait 0.3");
}

// Takes buddiness before age, the other way round from the record, so that age can default to 19.
// The callers pass as index the entry's place in the vector given to befriend.
buddyList buddy(const std::string& name, const std::string& gender, float buddiness, int index,
                int age = 19) {
    return {name, gender, age, buddiness, 0, index};
}

// Each popularity is played twice, with a draw far below and one far above the range, so the count
// lands on the range's two ends. At popularity 40 the range is 0 to 1 and a life makes one more
// than the draw: -1000 gives one buddy and 1000 gives two.
TEST(Buddies, HowManyALifeGetsFollowsPopularity) {
    struct Case {
        float popularity;
        int fewest, most;
    };
    // 40 and 40.5 stand on the two sides of a step, while 70 still belongs to the middle band of
    // two to four.
    for (const Case& c : {Case{40, 1, 2}, Case{40.5f, 2, 4}, Case{70, 2, 4}, Case{100, 3, 8}}) {
        for (int end : {-1000, 1000}) {
            SCOPED_TRACE(testing::Message() << c.popularity << (end < 0 ? " fewest" : " most"));
            SocialLife s;
            s.p().socialLife = c.popularity;
            s.h->play("press Love");
            s.draws->pushInt(end);  // the count is the first draw
            s.h->play("press Buddies");
            EXPECT_EQ(s.h->show("buddiesPanel"), "shown");
            // While the list fills, nobody can act on half of it or leave.
            EXPECT_TRUE(s.bud().screens.list->filling());
            // A result of 1 means the press did not go through: Back is locked while entries are
            // still being added. After the half second below the same press works.
            EXPECT_EQ(s.h->run("press buddiesPanel Back"), 1);
            s.h->play("wait 0.5");
            const size_t made = s.p().buddyList.size();
            EXPECT_EQ(made, static_cast<size_t>(end < 0 ? c.fewest : c.most));
            EXPECT_EQ(s.entries("buddiesPanel Grid"), static_cast<int>(made));
            EXPECT_FALSE(s.bud().screens.list->filling());
            for (const auto& b : s.p().buddyList) {
                // Buddiness starts at 50 or more, so a freshly made buddy is already past the
                // forty that asking out needs.
                EXPECT_GE(b.buddiness, 50);
                EXPECT_LE(b.buddiness, 94);
                EXPECT_GE(b.buddyAge, 18);
                EXPECT_LE(b.buddyAge, 20);
            }
            // Once per life.
            s.h->play("press buddiesPanel Back\npress Buddies\nwait 0.5");
            // The second opening has no pushed draw, so a new batch would be free to differ in
            // size; an equal count in both the record and the grid shows that nothing was added.
            EXPECT_EQ(s.p().buddyList.size(), made);
            EXPECT_EQ(s.entries("buddiesPanel Grid"), static_cast<int>(made));
        }
    }
}

// Buddiness of 3 with a change of -5 comes to -2, which is raised to 1. The record, the detail
// meter, the pop-up and the log are each checked after the one press.
TEST(Buddies, AnArgumentNeverLeavesLessThanOneAndShowsTheChange) {
    SocialLife s;
    befriend(s, {buddy("Noa Levi", "Female", 3, 0)});
    // The last three values of a row say whether it suits a male buddy, whether it suits a female
    // one, and how much buddiness changes. Noa is female, so only the second row can be used for
    // her.
    s.bud().buddyArgumentLists = {
        {"I spoiled the finale.", "Unforgivable.", 0, 0, 0, 0, 0, 1, 0, 9},
        {"I borrowed their bike.", "It came back with one wheel.", 0, 0, 0, 0, 0, 0, 1, -5}};
    // Marks the argument rows as loaded, so the press uses the two above.
    s.bud().listGenerated = 1;
    s.h->play("press Love\npress Buddies\npress Noa Levi");
    EXPECT_EQ(s.h->show("buddiesDetailedPanel"), "shown");
    EXPECT_EQ(s.h->show("buddiesDetailedPanel Name"), "Noa Levi");
    EXPECT_EQ(s.h->show("buddyDetailMeter"), "3");
    s.draws->pushInt(0);  // a row for male buddies only: drawn again
    s.draws->pushInt(1);
    const int hours = s.p().hoursLeft;
    s.h->play("press Argue");
    EXPECT_EQ(s.p().buddyList[0].buddiness, 1);
    EXPECT_EQ(s.h->show("buddyDetailMeter"), "1");
    // The text gives the row's own change of -5, although the floor at 1 means that only 2 was
    // really lost.
    EXPECT_EQ(s.h->show("additionalText"), "\n \n Buddiness: -5");
    const std::string text =
        "\n <b>Noa Levi (Buddy):</b> \nI borrowed their bike.\nIt came back with one wheel.\n";
    EXPECT_EQ(s.h->show("popUpText"), text);
    // The log entry is the pop-up's text with one more line break at its end.
    EXPECT_EQ(s.lastLog(), text + "\n");
    EXPECT_EQ(s.p().hoursLeft, hours);  // arguing takes no time
}

// One remaining hour is enough to start, and the three hours taken stop at 0: 1 hour becomes 0, 8
// become 5.
TEST(Buddies, AHangOutCostsThreeHoursAndStopsAtNinetyNine) {
    struct Case {
        float before, change, after;
        int hours, hoursAfter;
        const char* extra;
    };
    // 97 + 5 would be 102 and is held at 99, yet the text still names the full 5; 50 - 2.5 stays
    // inside the limits and keeps its fraction.
    for (const Case& c : {Case{97, 5, 99, 1, 0, "\n \n Buddiness: +5"},
                          Case{50, -2.5f, 47.5f, 8, 5, "\n \n Buddiness: +-2.5"}}) {
        SCOPED_TRACE(c.before);
        SocialLife s;
        befriend(s, {buddy("Noa Levi", "Female", c.before, 0)});
        // A single row that suits both genders leaves the draw no choice, so no number has to be
        // pushed.
        s.bud().buddyHangOutLists = {
            {"We baked bread.", "It was a brick.", 0, 0, 0, 0, 0, 1, 1, c.change}};
        // Hang-outs have a flag of their own, apart from listGenerated for arguments.
        s.bud().hangOutListGenerated = 1;
        s.p().hoursLeft = c.hours;
        s.h->play("press Love\npress Buddies\npress Noa Levi\npress Hang out");
        EXPECT_EQ(s.p().buddyList[0].buddiness, c.after);
        EXPECT_EQ(s.p().hoursLeft, c.hoursAfter);
        EXPECT_EQ(s.h->show("hoursLeftText"), "Hours left:" + std::to_string(c.hoursAfter));
        EXPECT_EQ(s.h->show("additionalText"), c.extra);
        EXPECT_EQ(s.lastLog(),
                  "\n <b>Noa Levi (Buddy): \n </b>We baked bread.\nIt was a brick.\n\n");
    }
    // No hours left: the refusal, and nothing spent.
    SocialLife s;
    befriend(s, {buddy("Noa Levi", "Female", 60, 0)});
    s.p().hoursLeft = 0;
    // Taken before the presses, so the comparison at the end shows that a refusal leaves no log
    // entry.
    const size_t logged = s.p().actionLog.size();
    s.h->play("press Love\npress Buddies\npress Noa Levi\npress Hang out");
    EXPECT_EQ(s.h->show("popUpText"),
              "You do not have enough time. \n Start a new day to continue");
    EXPECT_EQ(s.p().buddyList[0].buddiness, 60);
    EXPECT_EQ(s.p().actionLog.size(), logged);
}

// The list's entries show each buddy's figure as the record has it after every action.
TEST(Buddies, EveryEntryShowsTheRecordAfterEachAction) {
    struct Case {
        const char* press;
        float change, after;
    };
    // From 60 the changes give 52 and 68, clear of both the floor and the cap, so the expected
    // figure is the plain sum.
    for (const Case& c : {Case{"Argue", -8, 52}, Case{"Hang out", 8, 68}}) {
        SCOPED_TRACE(c.press);
        SocialLife s;
        // Lee is the bystander: his 70 must survive, which would expose a change written to the
        // wrong entry.
        befriend(s, {buddy("Noa Levi", "Female", 60, 0), buddy("Lee Park", "Male", 70, 1)});
        s.bud().buddyArgumentLists = {
            {"I spoiled the finale.", "Unforgivable.", 0, 0, 0, 0, 0, 1, 1, c.change}};
        s.bud().buddyHangOutLists = {
            {"We baked bread.", "It was a brick.", 0, 0, 0, 0, 0, 1, 1, c.change}};
        s.bud().listGenerated = s.bud().hangOutListGenerated = 1;
        s.p().hoursLeft = 10;
        s.h->play(std::string("press Love\npress Buddies\npress Noa Levi\npress ") + c.press);
        ASSERT_EQ(s.p().buddyList[0].buddiness, c.after);
        // Keyed by the index each entry carries, so the order of the grid's children does not
        // matter; children without a buddyNameButton are passed over.
        std::map<int, float> shown;
        for (auto& e : s.bud().screens.list->grid->children())
            if (auto* b = e->GetComponent<buddyNameButton>())
                shown[b->index] = b->buddyMeter->currentPercent;
        EXPECT_EQ(shown, (std::map<int, float>{{0, c.after}, {1, 70}}));
        EXPECT_EQ(s.h->show("buddyDetailMeter"), platform::fmt::General(c.after));
    }
}

// A yes moves the buddy out of the list and makes them the partner; every refusal leaves both
// buddies and the single state as they were. Of the refusals here, only the one for low buddiness
// is logged.
TEST(Buddies, AskingOutNeedsFortyAndTheOtherGender) {
    struct Case {
        const char* character;
        const char* buddyGender;
        float buddiness;
        const char* answer;  // empty: a silent yes
        bool logged;
    };
    for (const Case& c :
         {Case{"femaleButton", "Male", 40, "", false}, Case{"maleButton", "Female", 40, "", false},
          Case{"femaleButton", "Male", 39.9f, "My buddy does not want to date me.", true},
          Case{"femaleButton", "Female", 70,
               "My buddy says that she is straight and does not have feelings for me.", false},
          Case{"maleButton", "Male", 70,
               "My buddy says that he is straight and does not have feelings for me.", false}}) {
        SCOPED_TRACE(testing::Message()
                     << c.character << " " << c.buddyGender << " " << c.buddiness);
        SocialLife s(c.character);
        // Noa has 80, well over forty, so when she is asked later, her refusal can only come from
        // the life being taken.
        befriend(s, {buddy("Noa Levi", "Female", 80, 0),
                     buddy("Kim Cho", c.buddyGender, c.buddiness, 1, 20)});
        const size_t logged = s.p().actionLog.size();
        s.h->play("press Love\npress Buddies\npress Kim Cho\npress Ask out");
        if (std::string(c.answer).empty()) {
            EXPECT_EQ(s.p().taken, 1);
            EXPECT_EQ(s.p().relationshipName, "Kim Cho");
            EXPECT_EQ(s.p().relationshipGender, c.buddyGender);
            EXPECT_EQ(s.p().relationShipAge, 20);
            EXPECT_EQ(s.p().relationshipMeter, 40);
            EXPECT_GT(s.p().relationshipHealth, 0);
            // Stops the test here on a wrong size, since the next line reads the first element.
            ASSERT_EQ(s.p().buddyList.size(), 1u);
            EXPECT_EQ(s.p().buddyList[0].buddyName, "Noa Levi");
            EXPECT_EQ(s.h->show("infoPopUp"), "hidden");
            EXPECT_EQ(s.p().actionLog.size(), logged);
            // A buddy's partner button carries the bare name.
            EXPECT_EQ(s.h->show("relationshipButtonActivate"), "Kim Cho | shown | interactable");
            EXPECT_EQ(s.h->show("buddiesPanel"), "hidden");
            s.h->play("wait 0.1\npress Buddies");
            EXPECT_EQ(s.entries("buddiesPanel Grid"), 1);
            // The press must fail: Kim's entry has left the list, while Noa's is still there to be
            // pressed.
            EXPECT_EQ(s.h->run("press Kim Cho"), 1);
            // Taken now: the other buddy gets the double-date answer.
            s.h->play("press Noa Levi\npress Ask out");
            EXPECT_EQ(s.h->show("headerText"), "Date");
            EXPECT_EQ(s.h->show("popUpText"), "You are dating Kim Cho.\nYou cannot double date.");
            EXPECT_EQ(s.p().buddyList.size(), 1u);
        } else {
            EXPECT_EQ(s.p().taken, 0);
            EXPECT_EQ(s.p().buddyList.size(), 2u);
            EXPECT_EQ(s.h->show("popUpText"), c.answer);
            EXPECT_EQ(s.p().actionLog.size(), logged + (c.logged ? 1 : 0));
            if (c.logged) {
                EXPECT_EQ(s.lastLog(), "I asked my buddy out, they rejected me.\n");
            }
        }
    }
}

TEST(Buddies, ABuddyPartnerIsAWholePartnerAndLeavesOneEx) {
    SocialLife s;
    befriend(s, {buddy("Kim Cho", "Male", 75, 0, 18)});
    // Another list's entry waiting to be removed is none of the buddies' business.
    platform::GameObject& offer = s.manager().CreateChild("jobOfferButton");
    s.ctl().buddyButtonToBeDestroyed = &offer;
    s.h->play("press Love\npress Buddies\npress Kim Cho\npress Ask out");
    ASSERT_EQ(s.p().taken, 1);
    EXPECT_FALSE(offer.destroyed());
    EXPECT_EQ(s.bud().screens.buddyButtonToBeDestroyed, nullptr);
    // A second ask-out of the same entry finds nobody and destroys nothing.
    s.p().taken = 0;
    // Taken was cleared because the double-date answer comes first, even with no buddy chosen, and
    // would end the call before the lookup. It is set back afterwards for the break-up.
    s.ctl().onBuddyDateButtonClick();
    EXPECT_EQ(s.p().taken, 0);
    EXPECT_FALSE(offer.destroyed());
    s.p().taken = 1;
    // Kept now because the ex must carry this health; the date played in between must not alter
    // it.
    const float health = s.p().relationshipHealth;
    s.h->play("press relationshipButtonActivate");
    EXPECT_EQ(s.h->show("relationshipCurrentButtonText"), "Kim Cho (Boyfriend)");
    s.h->play("press Go on a date\npress closePopUp");
    EXPECT_EQ(s.lastLog().find("I went on a date"), std::string::npos);  // dates are not logged
    EXPECT_EQ(s.h->show("popUpText"), "I went on a date with my boyfriend, Kim Cho.");
    s.h->play("press Break up\npress confirmBreakUp");
    ASSERT_EQ(s.p().exList.size(), 1u);
    EXPECT_EQ(s.p().exList[0].exName, "Kim Cho");
    EXPECT_EQ(s.p().exList[0].exGender, "Male");
    // The age given to the buddy, 18 and not the helper's 19, has passed through the partner to
    // the ex.
    EXPECT_EQ(s.p().exList[0].exAge, 18);
    EXPECT_EQ(s.p().exList[0].exRelationship, health);
    EXPECT_EQ(s.lastLog(), "I broke up with my boyfriend Kim Cho.\n");
    EXPECT_TRUE(s.p().buddyList.empty());  // an ex, not a buddy again
}

}  // namespace
