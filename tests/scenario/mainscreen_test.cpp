// The main screen's own buttons: the profile and its pop-up, the relationship status, the
// placeholders of features to come, the store page, and the terminal front end.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "life/diary.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "platform/text/TextFrontEnd.h"
#include "platform/text/UiQuery.h"
#include "social/relationships.h"
#include "support/Harness.h"
#include "ui/ListPanel.h"

namespace {

// Drives the main screen of a life that has begun and checks what its named objects report. The
// fixture starts a new game for each test and keeps the scene's controller, so a test can write
// fields straight into the record and then press a button or call the controller to have them
// drawn. The terminal tests at the end build their own harness, feed typed lines to the text front
// end, and look at the text it printed and the state it left.
class MainScreen : public ::testing::Test {
protected:
    void SetUp() override {
        h.newGame();
        ctl = h.game->controller();
        ASSERT_NE(ctl, nullptr);
    }
    Harness h;
    UIController* ctl = nullptr;
};

TEST_F(MainScreen, TheStatusAreaShowsPlainNumbers) {
    h.record().hoursLeft = 0;
    h.record().Bank = 1234567;
    // The fields were written behind the screen's back, so the labels are compared only after this
    // call has drawn them.
    ctl->updateUIValues();
    EXPECT_EQ(h.show("hoursLeftText"), "Hours left:0");
    EXPECT_EQ(h.show("playerMoneyText"), "1234567");
}

TEST_F(MainScreen, TheProfileAndItsPopUp) {
    player& p = h.record();
    p.taken = 1;
    p.hasDrivingLicense = 0;
    h.play("press Profile");
    EXPECT_EQ(h.show("profilePanel"), "shown");
    EXPECT_EQ(h.show("playerNameProfileText"), "Ana Okafor");
    EXPECT_EQ(h.show("BankProfileText"), "<b>Bank:</b> $" + std::to_string(p.Bank));
    EXPECT_EQ(h.show("drivingLicenseText"), "<b>Driving License:</b> No ");
    EXPECT_EQ(h.show("relationshipStatusText"), "<b>Relationship:</b> Taken ");
    // A flag outside 0 and 1 leaves the label as it was.
    p.taken = 5;
    p.hasDrivingLicense = 1;
    // Draws the open panel again. The license line going from No to Yes shows that the redraw took
    // place, so the unchanged relationship line was left alone on purpose.
    ctl->onProfileButtonClick();
    EXPECT_EQ(h.show("relationshipStatusText"), "<b>Relationship:</b> Taken ");
    EXPECT_EQ(h.show("drivingLicenseText"), "<b>Driving License:</b> Yes ");
    h.play("press profilePanel Back");

    p.hoursLeft = 5;
    p.Bank = 250;
    p.dayCount = 12;
    h.play("press onProfilePopUp");
    EXPECT_EQ(h.show("profilePopUp"), "shown");
    EXPECT_EQ(h.show("hoursLeftTextPopUp"), "<b>Hours Left:<b> 5");
    EXPECT_EQ(h.show("BankTextPopUp"), "<b>Bank:</b> $250");
    EXPECT_EQ(h.show("dayTextPopUp"), "<b>Day:</b> 12");
    EXPECT_EQ(h.show("playerNameTextPopUP"), "Ana Okafor");
}

TEST_F(MainScreen, PartnerAndSingleButtons) {
    player& p = h.record();
    h.play("press relationshipButton");
    EXPECT_EQ(h.show("singleButtonActivate").rfind("Single | shown | interactable", 0), 0u);
    EXPECT_EQ(h.show("relationshipButtonActivate").find("| hidden |") != std::string::npos, true);

    p.relationshipName = "Mika Sato";
    p.relationshipGender = "Female";
    p.taken = 1;
    ctl->displayRelationShip();
    EXPECT_EQ(h.show("relationshipButtonActivate"),
              "Mika Sato (Girlfriend) | shown | interactable");
    EXPECT_EQ(h.show("singleButtonActivate").find("| hidden |") != std::string::npos, true);
    h.play("press relationshipButtonActivate");
    EXPECT_EQ(h.show("relationshipCurrentButtonText"), "Mika Sato (Girlfriend)");

    // Another gender text: the button shows the bare name, as after a continue.
    p.relationshipName = "Kit";
    p.relationshipGender = "";
    ctl->displayRelationShip();
    EXPECT_EQ(h.show("relationshipButtonActivate"),
              "Kit | shown | interactable | covered by currentRelationshipPanel");

    p.relationshipName = "Mika Sato";
    p.relationshipGender = "Female";
    h.play("press BreakUp\npress confirmBreakUp");
    EXPECT_EQ(p.taken, 0);
    EXPECT_EQ(h.show("currentRelationshipPanel"), "hidden");
    EXPECT_EQ(h.show("singleButtonActivate").rfind("Single | shown | interactable", 0), 0u);
    EXPECT_EQ(h.show("relationshipButtonActivate").find("| hidden |") != std::string::npos, true);
}

// Exes does nothing until there is an ex: no panel changes; with one it opens the list.
TEST_F(MainScreen, TheExesButtonWaitsForAnEx) {
    h.play("press relationshipButton\npress onExesButtonClicked");
    EXPECT_EQ(h.show("exesPanel"), "hidden");
    EXPECT_EQ(h.show("RelationshipsPanel"), "shown");
    const ui::ListPanel& list = *ctl->relationships->screens.exesList;
    EXPECT_EQ(list.count(), 0);
    h.record().exList.push_back({"Sam Ortiz", "Male", 21, 30, 0, 0, "", 0});
    h.play("press onExesButtonClicked");
    EXPECT_EQ(h.show("exesPanel"), "shown");
    EXPECT_EQ(h.show("RelationshipsPanel"), "hidden");
    EXPECT_EQ(list.count(), 1);
    EXPECT_FALSE(list.emptyText->gameObject().activeSelf());
}

TEST_F(MainScreen, TravelIsStillToCome) {
    h.play("press Travel");
    EXPECT_EQ(h.output("popup"),
              "pop-up: shown\nheader: Coming Soon\nbody: Watch Out ;)\nadditional (hidden): \n");
    h.play("press closePopUp");
    EXPECT_EQ(h.output("popup").rfind("pop-up: hidden\nheader (hidden)", 0), 0u);
}

TEST_F(MainScreen, ActivitiesWaitForTheDayToBegin) {
    // Between the press and the new day's hours nothing can be done: the day's flags are
    // cleared at the press and its hours set at the end.
    // Quitting stays open: it keeps the last whole day.
    h.play("press daybutton\nwait 0.3");
    // At 0.3 the day is still changing; the further 0.4 below makes up the 0.7 after which the
    // same buttons must be open again.
    for (const char* name : {"collegeButton", "relationshipButton", "workButton", "assetsButton"})
        EXPECT_NE(h.show(name).find("| not interactable"), std::string::npos) << name;
    EXPECT_NE(h.show("quitButton").find("| interactable"), std::string::npos);
    // run, not play, because this press is meant to be refused: the 1 it returns is the refusal.
    EXPECT_EQ(h.run("press Love"), 1);
    h.play("wait 0.4");
    for (const char* name : {"collegeButton", "relationshipButton", "workButton", "assetsButton"})
        EXPECT_NE(h.show(name).find("| interactable"), std::string::npos) << name;
    h.play("press Love");
    EXPECT_EQ(h.show("RelationshipsPanel"), "shown");
}

TEST_F(MainScreen, ThePopUpBlocksTheScreenUntilClosed) {
    h.play("press Travel");
    EXPECT_EQ(h.run("press daybutton"), 1);
    EXPECT_NE(h.err.str().find("covered"), std::string::npos);
    h.play("press closePopUp\npress daybutton");
}

TEST_F(MainScreen, TheStorePageFollowsThePlatform) {
    std::vector<std::string> opened;
    h.game->engine.openURL = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    const auto& links = h.game->content->links;
    h.play("press Profile\npress openWendlor");
    // The pop-up gives the address that was opened.
    EXPECT_EQ(h.show("popUpText"), "The page opens in your browser:\n" + links.website);
    h.play("press closePopUp");
    h.game->engine.platform = platform::RuntimePlatform::Android;
    h.play("press openWendlor\npress closePopUp");
    h.game->engine.platform = platform::RuntimePlatform::IPhone;
    h.play("press openWendlor");
    EXPECT_EQ(opened, (std::vector<std::string>{links.website, links.androidStorePage,
                                                links.iosDeveloperPage}));
}

// Plays the terminal front end with `typed` as the player's input; returns what it showed.
std::string playInTerminal(Harness& h, const std::string& typed) {
    std::istringstream in(typed);
    std::ostringstream out;
    // The front end works on the harness's own engine and hooks, so the caller can inspect the
    // record, the saves and the quit request afterwards.
    platform::TextFrontEnd front(h.game->engine, *h.hooks, in, out);
    // The result is 0 whether the player quits or the input simply runs out; both tests below pass
    // through here.
    EXPECT_EQ(front.run(), 0);
    return out.str();
}

// One line for each step: open the name form, fill fields 1 and 2, start on day 1 and move to day
// 2. The closing newline lets a test append further lines.
constexpr const char* kFirstDays = "New game\n1 Ana\n2 Okafor\nStart my life\nNext day\n";

// How far under the log frame's top the log's line stands that holds the heading of `day`.
float headingUnderTheTop(Harness& h, int day) {
    h.game->engine.layout();
    platform::GameObject& frame = *platform::findAnywhere(h.game->engine, "textScrollRect");
    platform::GameObject& content = *platform::findAnywhere(h.game->engine, "textToMove");
    auto* text =
        platform::findAnywhere(h.game->engine, "descriptionText")->GetComponent<platform::Text>();
    const platform::LogBook& log = h.record().actionLog;
    for (size_t i = 0; i < log.size(); ++i) {
        if (life::dayOfHeading(log[i]) != day) continue;
        return text->topOfLastLineBefore(log.endOf(i), content.rect.local.w) -
               (content.rect.local.top() - frame.rect.local.top());
    }
    ADD_FAILURE() << "no heading of day " << day;
    return -1;
}

bool logAtItsNewest(Harness& h) {
    h.game->engine.layout();
    return platform::findAnywhere(h.game->engine, "textToMove")->rect.world.y >=
           platform::findAnywhere(h.game->engine, "textScrollRect")->rect.world.y - 1;
}

// Turning the phone lays the main screen out anew and loses nothing: a log opened at a day
// keeps that day's heading at its top, framed, a log at its newest lines stays there, an open
// pop-up stays open, and lines that only moved bring no "New entries" marker.
TEST_F(MainScreen, TurningThePhoneKeepsTheLogsPlaceAndAnOpenPopUp) {
    while (h.record().dayCount < 30) {
        h.nextDay();
        if (h.game->popUp()->isShown()) h.play("press closePopUp");
    }
    platform::Engine& engine = h.game->engine;
    const platform::Vec2 upright = platform::canvasFor(390, 844);
    const platform::Vec2 sideways[] = {platform::canvasFor(844, 390),
                                       platform::canvasFor(640, 360)};
    engine.setCanvasSize(upright);
    h.play(
        "press onProfileButtonClick\npress showDiary\ntype diarySearchField slept\n"
        "press onDiarySearch\npress diaryDay6");
    ASSERT_NEAR(headingUnderTheTop(h, 6), 0, 3) << "the diary opened the log at day 6";
    const platform::GameObject& mark = *platform::findAnywhere(engine, "diaryMark");
    const platform::GameObject& frame = *platform::findAnywhere(engine, "textScrollRect");
    h.play("press onTravelButtonClicked");
    ASSERT_TRUE(h.game->popUp()->isShown());
    const std::string message = h.output("popup");
    for (const platform::Vec2 turned : sideways) {
        SCOPED_TRACE(std::to_string(turned.x) + "x" + std::to_string(turned.y));
        engine.setCanvasSize(turned);
        h.play("wait 0.1");
        EXPECT_NEAR(headingUnderTheTop(h, 6), 0, 3);
        EXPECT_TRUE(h.game->popUp()->isShown());
        EXPECT_EQ(h.output("popup"), message);
        ASSERT_TRUE(mark.activeInHierarchy()) << "the heading is still framed";
        EXPECT_NEAR(mark.rect.world.top(), frame.rect.world.top(), 4);
        engine.setCanvasSize(upright);
        h.play("wait 0.1");
        EXPECT_NEAR(headingUnderTheTop(h, 6), 0, 3);
        EXPECT_TRUE(h.game->popUp()->isShown());
        EXPECT_FALSE(platform::findAnywhere(engine, "textScrollRectNewEntries")->activeSelf())
            << "nothing new was logged";
    }
    h.play("press closePopUp");

    engine.layout();
    platform::findAnywhere(engine, "textScrollRect")
        ->GetComponent<platform::ScrollView>()
        ->scrollBy(1e7f);
    ASSERT_TRUE(logAtItsNewest(h));
    for (const platform::Vec2 turned : sideways) {
        engine.setCanvasSize(turned);
        EXPECT_TRUE(logAtItsNewest(h)) << turned.x << "x" << turned.y;
        engine.setCanvasSize(upright);
        EXPECT_TRUE(logAtItsNewest(h)) << "turned back from " << turned.x;
    }
}

// What the terminal and a browser's screen reader hear of the main screen, piece by piece
// (a row's readings one by one), and which choices it offers.
std::vector<std::string> heardPieces(Harness& h) {
    std::istringstream in;
    std::ostringstream out;
    platform::TextFrontEnd reader(h.game->engine, *h.hooks, in, out);
    std::vector<std::string> pieces;
    for (const auto& line : reader.screen())
        for (size_t from = 0;;) {
            const size_t at = line.text.find(", ", from);
            pieces.push_back(line.text.substr(from, at - from));
            if (at == std::string::npos) break;
            from = at + 2;
        }
    return pieces;
}

// Held sideways, the main screen is heard as it is upright: the status whole (each bar with
// its own name), then the log, then the choices in the same order.
TEST(TerminalFrontEnd, TheMainScreenHeldSidewaysReadsAsItDoesUpright) {
    Harness h;
    h.newGame();
    for (int i = 0; i < 3; ++i) h.nextDay();
    h.game->engine.setCanvasSize(platform::canvasFor(390, 844));
    const std::vector<std::string> upright = heardPieces(h);
    ASSERT_TRUE(std::any_of(upright.begin(), upright.end(), [](const std::string& piece) {
        return piece.starts_with("Happiness ") && piece.ends_with(" of 99");
    })) << "a bar is heard with its own name";
    for (auto [w, ht] : {std::pair{844, 390}, std::pair{640, 360}}) {
        h.game->engine.setCanvasSize(platform::canvasFor(w, ht));
        EXPECT_EQ(heardPieces(h), upright) << w << "x" << ht;
    }
}

TEST(TerminalFrontEnd, APlayerCanStartALifeAndLiveADay) {
    Harness h;
    const std::string screen = playInTerminal(h, std::string(kFirstDays) + "Quit\nYes, quit\n");
    EXPECT_NE(screen.find("[1] First name: (empty)"), std::string::npos);
    EXPECT_NE(screen.find("Start my life"), std::string::npos);
    EXPECT_NE(screen.find("Day:2, Tuesday"), std::string::npos)
        << screen.substr(screen.size() > 3000 ? screen.size() - 3000 : 0);
    EXPECT_NE(screen.find("GOOD BYE"), std::string::npos);
    EXPECT_EQ(h.record().dayCount, 2);
    EXPECT_TRUE(h.game->engine.quitRequested());
}

TEST(TerminalFrontEnd, EndOfInputSavesTheLife) {
    Harness h;
    playInTerminal(h, kFirstDays);
    // The typed lines stop after Next day with no Quit among them, yet the stored record must hold
    // day 2.
    auto stored = h.game->saves->load("player");
    ASSERT_EQ(stored.status, platform::LoadResult::Status::Ok);
    EXPECT_EQ(stored.value["dayCount"], 2);
    EXPECT_EQ(stored.value["firstDay"], 2);
}

}  // namespace
