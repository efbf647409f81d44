// Saving, quitting and continuing a life across runs of the game on one data folder, and
// what the title screen offers for no save, a save and a save that cannot be read.
#include <gtest/gtest.h>

#include <fstream>

#include "day/events.h"
#include "platform/Database.h"
#include "support/Harness.h"

namespace {




TEST(SaveLoad, QuittingSaysGoodbyeSavesAndEnds) {
    Harness h;
    h.newGame();
    h.nextDay();
    h.play("press quitButton\npress onQuitYesButtonClicked");
    EXPECT_EQ(h.output("popup"),
              "pop-up: shown\nheader: GOOD BYE\nbody: \nadditional: \n <b>OK BYE</b>\n");
    auto stored = h.game->saves->load("player");
    ASSERT_EQ(stored.status, platform::LoadResult::Status::Ok);
    EXPECT_EQ(stored.value["dayCount"], 2);
    EXPECT_EQ(stored.value["firstDay"], 2);  // a quit-saved record holds the counters as they are
    h.play("wait 0.4");
    EXPECT_FALSE(h.game->engine.quitRequested());
    h.play("wait 0.1");
    EXPECT_TRUE(h.game->engine.quitRequested());
}

TEST(SaveLoad, ContinuingAQuitSavedLifeStartsTheFollowingDay) {
    TempDir dir;
    std::string weekday;
    {
        Harness first = onDisk(dir);
        first.newGame();
        first.nextDay();
        first.nextDay();  // day 3, a Wednesday
        weekday = first.show("dayofWeekText");
        first.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    }
    EXPECT_EQ(weekday, "Wednesday");
    Harness again = onDisk(dir, 9);
    ASSERT_TRUE(continueOffered(again));
    again.play("press continueGameButton\nwait 0.1");
    EXPECT_EQ(again.game->engine.sceneName(), Game::kMainScene);
    again.play("wait 0.5\nwait 0.7");
    EXPECT_EQ(headings(again.record()), "1,2,3,4,");
    EXPECT_EQ(again.show("dayofWeekText"), "Thursday");
    EXPECT_EQ(again.show("dayText"), "Day:4");
    EXPECT_EQ(again.show("playerNameGamePanel"), "Ana Okafor");
    // The days go on from there through the weekend into a new week.
    for (const char* name : {"Friday", "Saturday", "Sunday", "Monday"}) {
        again.nextDay();
        EXPECT_EQ(again.show("dayofWeekText"), name);
    }
    EXPECT_EQ(again.game->dayCycle()->weekCount, 2);
}

// A day is saved once its finish has run: a continue starts the following day with one
// heading, and a game that ends within the finish loses only the day in progress.
TEST(SaveLoad, ContinuingStartsTheDayAfterTheLastWholeDay) {
    struct Case {
        const char* what;
        const char* before;
        const char* headings;
        const char* weekday;
    };
    const Case cases[] = {
        {"ended after the day finished", "press daybutton\nwait 0.7", "1,2,3,", "Wednesday"},
        {"ended within the finish", "press daybutton\nwait 0.3", "1,2,", "Tuesday"},
        {"quit within the finish",
         "press daybutton\nwait 0.1\npress quitButton\npress onQuitYesButtonClicked\nwait 0.5",
         "1,2,", "Tuesday"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        {
            Harness first = onDisk(dir);
            first.newGame();
            first.play(c.before);
        }
        Harness again = onDisk(dir);
        ASSERT_TRUE(continueOffered(again));
        again.play("press continueGameButton\nwait 0.6\nwait 0.7");
        EXPECT_EQ(headings(again.record()), c.headings);
        EXPECT_EQ(again.show("dayofWeekText"), c.weekday);
        EXPECT_EQ(again.record().firstDay, again.record().dayCount);
    }
}

// Continue, then Next day at once: the day button waits for the load's own press to finish.
TEST(SaveLoad, TheDayButtonWaitsForTheContinuedDay) {
    TempDir dir;
    int bank = 0;
    {
        Harness first = onDisk(dir);
        first.newGame();
        first.nextDay();
        bank = first.record().Bank;
    }
    Harness again = onDisk(dir);
    ASSERT_TRUE(continueOffered(again));
    again.play("press continueGameButton\nwait 0.1");
    // The load's own press comes 0.5 s after the continue, and its day 0.7 s after that, in
    // game time.
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(again.show("daybutton").find("| interactable"), std::string::npos) << i;
        again.play(i < 10 ? "wait 0.1" : "wait 0.05");
    }
    EXPECT_EQ(again.show("daybutton").find("| interactable"), std::string::npos);
    again.play("wait 0.05");
    EXPECT_NE(again.show("daybutton").find("| interactable"), std::string::npos);
    EXPECT_EQ(headings(again.record()), "1,2,3,");
    EXPECT_EQ(again.show("dayofWeekText"), "Wednesday");
    EXPECT_EQ(again.record().Bank, bank + again.record().pocketMoney);  // paid once
}

TEST(SaveLoad, ClosingTheGameSavesLikeQuitting) {
    TempDir dir;
    {
        Harness first = onDisk(dir);
        first.newGame();
        first.nextDay();
        first.game->engine.onApplicationQuit();
    }
    Harness again = onDisk(dir);
    auto stored = again.game->saves->load("player");
    ASSERT_EQ(stored.status, platform::LoadResult::Status::Ok);
    EXPECT_EQ(stored.value["dayCount"], 2);
    EXPECT_EQ(stored.value["firstDay"], 2);
}

TEST(SaveLoad, ContinueIsOfferedOnlyForAReadableSavedLife) {
    TempDir dir;
    {
        Harness fresh = onDisk(dir);
        EXPECT_FALSE(continueOffered(fresh));  // nothing saved yet
        fresh.newGame();
    }
    {
        Harness saved = onDisk(dir);
        EXPECT_TRUE(continueOffered(saved));
        EXPECT_EQ(saved.show("saveProblemText"), "");
    }
    {
        // A counter past the threshold with no life stored: still not offered.
        TempDir other;
        {
            platform::GameStorage s(platform::Database::fileIn(other.path));
            std::string error;
            ASSERT_TRUE(s.setInt("TimesLaunched", 7, error));
        }
        Harness h = onDisk(other);
        EXPECT_FALSE(continueOffered(h));
    }
}

TEST(SaveLoad, AnUnreadableSaveIsReportedAndKeptAside) {
    TempDir dir;
    const auto file = platform::Database::fileIn(dir.path);
    const std::string garbage = "this is not a saved life at all\n";
    std::filesystem::create_directories(dir.path);
    std::ofstream(file) << garbage;
    {
        Harness h = onDisk(dir);
        EXPECT_FALSE(continueOffered(h));
        EXPECT_NE(h.show("saveProblemText").find("could not be read"), std::string::npos);
        h.newGame();
        ASSERT_FALSE(h.game->storage->movedAside().empty());
        std::ifstream kept(h.game->storage->movedAside());
        std::string bytes((std::istreambuf_iterator<char>(kept)), {});
        EXPECT_EQ(bytes, garbage);
    }
    Harness next = onDisk(dir);
    EXPECT_TRUE(continueOffered(next));
}

TEST(SaveLoad, ARecordThatDoesNotParseIsNeverLoadedNorOverwrittenSilently) {
    TempDir dir;
    {
        platform::GameStorage s(platform::Database::fileIn(dir.path));
        std::string error;
        ASSERT_TRUE(s.save("player", nlohmann::json{{"name", "Ana"}, {"dayCount", "many"}}, error));
        ASSERT_TRUE(s.setInt("TimesLaunched", 3, error));
    }
    Harness h = onDisk(dir);
    EXPECT_FALSE(continueOffered(h));
    EXPECT_NE(h.show("saveProblemText").find("could not be read"), std::string::npos);
    h.newGame();
    EXPECT_FALSE(h.game->storage->movedAside().empty());
    EXPECT_TRUE(std::filesystem::exists(h.game->storage->movedAside()));
}

TEST(SaveLoad, AContinuedLifeShowsItsPartnerAndLabels) {
    TempDir dir;
    {
        Harness first = onDisk(dir);
        first.newGame();
        player& p = first.record();
        p.taken = 1;
        p.relationshipName = "Mika Sato";
        p.relationshipGender = "Female";
        p.relationshipMeter = 64;
        first.game->storeGameInfo.ownedVehicleLists.push_back({});
        first.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    }
    Harness again = onDisk(dir);
    again.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
    EXPECT_EQ(again.show("relationshipButtonActivate"),
              "Mika Sato (Girlfriend) | hidden | interactable");
    again.play("press relationshipButton");
    EXPECT_EQ(again.show("relationshipButtonActivate"),
              "Mika Sato (Girlfriend) | shown | interactable");
    EXPECT_EQ(again.show("singleButtonActivate").find("| hidden |") != std::string::npos, true);
    EXPECT_EQ(again.show("relationshipMeter"), "64");
    // Owned assets are part of the life and come back with it.
    EXPECT_EQ(again.game->storeGameInfo.ownedVehicleLists.size(), 1u);
}

}  // namespace
