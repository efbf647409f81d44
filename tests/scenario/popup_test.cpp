// Messages that arrive together on the real main scene: the game's own take the pop-up at once;
// our notices (a report card, a failed save) wait their turn behind what is shown, with only
// their own parts; the milestones' toasts wait for the pop-up and for each other.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "day/events.h"
#include "goal/goalLife.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "platform/text/TextFrontEnd.h"
#include "platform/text/UiQuery.h"
#include "social/relationships.h"
#include "support/Harness.h"
#include "support/RefusedSaves.h"

namespace {

platform::GameObject& manager(Harness& h) {
    return *platform::findAnywhere(h.game->engine, "UI Manager");
}

// Plays to the end of day `day`, closing what the days open on the way.
void playTo(Harness& h, int day) {
    while (h.record().dayCount < day) {
        h.nextDay();
        if (h.record().firstDay == 40) h.play("press wendlorPopUp Back");
        while (h.game->popUp()->isShown()) h.play("press closePopUp");
        if (manager(h).GetComponent<goalLife>()->lifeStoryPanel->activeSelf())
            h.play("press lifeStoryPanel Back");
    }
}

// A partner whose next argument is known: it costs the meter 3 and never ends it.
void arguingPartner(Harness& h) {
    player& p = h.record();
    p.taken = 1;
    p.relationshipName = "Sam Ortiz";
    p.relationshipGender = "Male";
    p.relationshipMeter = 60;
    p.relationShipAge = 22;
    h.game->controller()->displayRelationShip();
    auto& rel = *manager(h).GetComponent<relationships>();
    rel.relationshipArgumentList = {
        {"I called their band a phase.", "They played louder.", 0, 0, 0, 0, 0, 1, 1, -3}};
    rel.listGenerated = 1;
}

// The press after a term's last day gives the report card; the day's finish 0.7 s later
// fails to save, and an argument started just before the press resolves 0.5 s after it. The
// failed save waits behind the card; the argument, the game's own, takes the pop-up when it
// comes, and the card comes back once it is closed.
TEST(PopUps, ANoticeNeverReplacesAnotherAndTheGamesMessagesComeAtOnce) {
    struct Case {
        bool argue;
        std::vector<std::string> headers;
    };
    const Case cases[] = {
        {false, {"Report card", "Not saved"}},
        {true, {"Take that", "Report card", "Not saved"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headers.size());
        TempDir dir;
        Harness h = onDisk(dir);
        h.newGame();
        playTo(h, 105);
        if (c.argue) {
            arguingPartner(h);
            h.play(
                "press Love\npress relationshipButtonActivate\npress Argue\npress "
                "currentRelationshipPanel Back\npress RelationshipsPanel Back");
        }
        refuseSaves(dir.path);
        h.play("press daybutton");
        const std::string card = h.output("popup");
        ASSERT_NE(card.find("header: Report card"), std::string::npos) << card;
        h.play("wait 0.7");
        if (!c.argue) {
            EXPECT_EQ(h.output("popup"), card);  // not replaced
        }
        EXPECT_EQ(h.game->popUp()->noticesWaiting(), c.headers.size() - 1);
        EXPECT_TRUE(h.game->lifeUnsaved());

        for (size_t i = 0; i < c.headers.size(); ++i) {
            SCOPED_TRACE(c.headers[i]);
            const std::string shown = h.output("popup");
            EXPECT_EQ(shown.rfind("pop-up: shown\nheader: " + c.headers[i] + "\n", 0), 0u) << shown;
            if (c.headers[i] == "Take that") {
                EXPECT_EQ(shown,
                          "pop-up: shown\nheader: Take that\nbody: \n <b>Sam Ortiz (Boyfriend): "
                          "</b> \nI called their band a phase.\nThey played louder.\n\n"
                          "additional: \n\nHappiness: -5\nRelationship: -5\n");
            }
            if (c.headers[i] == "Not saved") {
                EXPECT_NE(shown.find("body: Your life could not be saved:\n"), std::string::npos)
                    << shown;
                EXPECT_NE(shown.find("disk is full"), std::string::npos) << shown;
                EXPECT_NE(shown.find("additional: Free some disk space"), std::string::npos)
                    << shown;
            }
            h.play("press closePopUp");
        }
        EXPECT_EQ(h.show("infoPopUp"), "hidden");
        EXPECT_EQ(h.game->popUp()->noticesWaiting(), 0u);
    }
}

// A milestone reached under a pop-up waits until it is closed, and one reached while another
// is out waits for it instead of taking its place.
TEST(PopUps, ToastsWaitForThePopUpAndForEachOther) {
    Harness h;
    h.newGame();
    h.play("press selfButton\npress onMeditateButtonClick");
    ASSERT_EQ(h.show("popUpText"), "I Meditated.");
    h.record().employed = 1;  // as taking a job leaves it
    h.game->dayCycle()->updateHappiness(0);
    h.play("wait 5");
    EXPECT_NE(h.output("show milestoneToast").find("hidden"), std::string::npos);
    h.play("press closePopUp\npress selfPanel Back\nwait 0.1");
    EXPECT_NE(h.output("show milestoneToast").find("shown"), std::string::npos);
    EXPECT_EQ(h.show("milestoneToastText"), "Milestone: A first job");

    h.record().hasDrivingLicense = 1;
    h.game->dayCycle()->updateHappiness(0);
    h.play("wait 1");
    EXPECT_EQ(h.show("milestoneToastText"), "Milestone: A first job");
    h.play("wait 2");
    EXPECT_NE(h.output("show milestoneToast").find("shown"), std::string::npos);
    EXPECT_EQ(h.show("milestoneToastText"), "Milestone: A driving licence");
    h.play("wait 3");
    EXPECT_NE(h.output("show milestoneToast").find("hidden"), std::string::npos);
    EXPECT_EQ(h.output("milestones"), "day 1: A first job\nday 1: A driving licence\n");
}

// The terminal reads the card after the press, and the failed save when the card is closed.
TEST(PopUps, TheTerminalReadsEachMessageInItsTurn) {
    TempDir dir;
    Harness h = onDisk(dir);
    h.newGame();
    playTo(h, 105);
    refuseSaves(dir.path);
    std::istringstream in("Next day\nOK\nOK\nexit\n");
    std::ostringstream out;
    platform::TextFrontEnd front(h.game->engine, *h.hooks, in, out);
    front.run();
    std::vector<std::string> answers;
    const std::string all = out.str();
    size_t at = 0;
    for (size_t next; (next = all.find("> ", at)) != std::string::npos; at = next + 2)
        answers.push_back(all.substr(at, next - at));
    ASSERT_GE(answers.size(), 4u) << all;
    EXPECT_NE(answers[1].find("Grade point average"), std::string::npos) << answers[1];
    EXPECT_EQ(answers[1].find("could not be saved"), std::string::npos) << answers[1];
    EXPECT_NE(answers[2].find("Your life could not be saved"), std::string::npos) << answers[2];
    EXPECT_EQ(answers[2].find("Grade point average"), std::string::npos) << answers[2];
    EXPECT_EQ(answers[3].find("could not be saved"), std::string::npos) << answers[3];
}

}  // namespace
