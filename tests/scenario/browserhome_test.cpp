// What a page in a browser adds to a game, played here through the same seams the page uses:
// a copy of the files the browser refuses is a failed save until one is kept, a life held by
// another tab is only looked at, quitting goes back to the title, and the settings and the
// title say how lasting the browser's storage is.
#include <gtest/gtest.h>

#include <cstdlib>

#include "day/events.h"
#include "platform/GameStorage.h"
#include "platform/StorageSync.h"
#include "support/Harness.h"

namespace {

bool markerShown(Harness& h) {
    auto* marker = h.game->engine.root()->FindIncludingInactive("saveMarker");
    return marker && marker->activeInHierarchy();
}

// The browser's storage as the page said it, put back after each test.
struct StorageSaid {
    explicit StorageSaid(platform::BrowserStorage said) { platform::setBrowserStorage(said); }
    ~StorageSaid() { platform::setBrowserStorage({}); }
};

TEST(BrowserHome, ACopyTheBrowserRefusesIsNotSavedUntilOneIsKept) {
    TempDir dir;
    Harness h = onDisk(dir);
    h.newGame();
    EXPECT_FALSE(markerShown(h));

    platform::keptResult("QuotaExceededError: the quota has been exceeded");
    std::string popup = h.output("popup");
    EXPECT_NE(popup.find("header: Not saved"), std::string::npos) << popup;
    EXPECT_NE(popup.find("QuotaExceededError"), std::string::npos) << popup;
    EXPECT_TRUE(markerShown(h));
    EXPECT_TRUE(h.game->lifeUnsaved());
    h.play("press closePopUp\nwait 0.1");

    // The day's own save works, but the browser keeps none of it yet: still not saved.
    h.nextDay();
    EXPECT_TRUE(markerShown(h));
    EXPECT_TRUE(h.game->lifeUnsaved());
    platform::keptResult("QuotaExceededError: the quota has been exceeded");
    EXPECT_EQ(h.output("popup").find("pop-up: shown"), std::string::npos);  // said once
    h.play("press quitButton");
    EXPECT_EQ(h.show("quitQuestion").rfind(events::kQuitUnsaved, 0), 0u) << h.show("quitQuestion");
    h.play("press No, stay\nwait 0.3");

    platform::keptResult("");
    EXPECT_FALSE(markerShown(h));
    EXPECT_FALSE(h.game->lifeUnsaved());
    h.play("press quitButton");
    EXPECT_EQ(h.show("quitQuestion"), events::kQuitQuestion);
}

TEST(BrowserHome, ACopyKeptWhileNothingFailedChangesNothing) {
    TempDir dir;
    Harness h = onDisk(dir);
    h.newGame();
    platform::keptResult("");
    h.nextDay();
    EXPECT_FALSE(markerShown(h));
    EXPECT_FALSE(h.game->lifeUnsaved());
    EXPECT_EQ(h.output("popup").find("header: Not saved"), std::string::npos);
}

// The page starts a second tab's game with the life held elsewhere: it only looks, as a
// second game on one folder does, and nothing it does is saved.
TEST(BrowserHome, ALifeHeldByTheOtherTabIsOnlyLookedAt) {
    TempDir dir;
    {
        Harness first = onDisk(dir);
        first.newGame();
        first.nextDay();
        first.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.6");
    }
    const int dayBefore = [&] {
        Harness peek = onDisk(dir);
        return peek.game->savedLifeDay().value_or(-1);
    }();
    ::setenv(platform::GameStorage::kHeldElsewhereVariable, "1", 1);
    {
        Harness second = onDisk(dir);
        EXPECT_TRUE(continueOffered(second));
        EXPECT_NE(second.show("saveProblemText").find(events::lookOnlyText()), std::string::npos)
            << second.show("saveProblemText");
        EXPECT_EQ(second.show("newGameButtonClick").find("| interactable"), std::string::npos);
        second.play("press continueGameButton\nwait 0.1\nwait 0.6\nwait 0.7");
        EXPECT_NE(second.output("popup").find("header: Read-only"), std::string::npos);
        second.play("press closePopUp\nwait 0.1");
        second.nextDay();
        second.nextDay();
        EXPECT_FALSE(markerShown(second));
        EXPECT_FALSE(second.game->lifeUnsaved());
    }
    ::unsetenv(platform::GameStorage::kHeldElsewhereVariable);
    {
        // Once the other tab is gone the next start holds the life, and nothing had changed.
        Harness again = onDisk(dir);
        EXPECT_EQ(again.game->savedLifeDay().value_or(-1), dayBefore);
        EXPECT_EQ(again.show("saveProblemText"), "");
        EXPECT_NE(again.show("newGameButtonClick").find("| interactable"), std::string::npos);
    }
}

// Where quitting cannot end the program (a page), Yes, quit keeps the life and shows the title,
// which continues it.
TEST(BrowserHome, QuittingWhereTheGameCannotEndGoesBackToTheTitle) {
    TempDir dir;
    Harness h = onDisk(dir);
    h.game->engine.quitScene = Game::kTitleScene;
    h.newGame();
    h.nextDay();
    const int day = h.record().dayCount;
    h.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.6\nwait 0.1");
    EXPECT_FALSE(h.game->engine.quitRequested());
    EXPECT_EQ(h.game->engine.sceneName(), Game::kTitleScene);
    EXPECT_TRUE(continueOffered(h));
    EXPECT_EQ(h.game->savedLifeDay().value_or(-1), day);
    // The title's own quit goes nowhere but the title either.
    h.play("press continueGameButton\nwait 0.1\nwait 0.6\nwait 0.7");
    EXPECT_EQ(h.game->engine.sceneName(), Game::kMainScene);
    EXPECT_EQ(h.record().dayCount, day + 1);
}

TEST(BrowserHome, TheSeedLineSaysHowToAskForTheSeedWhereTheGameRuns) {
    struct Case {
        uint64_t seed;
        bool browser;
        const char* said;
    };
    const Case cases[] = {
        {8, false, "with --seed 8"},
        {8, true, "with ?seed=8 after the page's address"},
        {18446744073709551615u, true, "with ?seed=18446744073709551615 after the page's address"},
        {0, false, "with --seed 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::seedRequest(c.seed, c.browser), c.said) << c.seed << " " << c.browser;
    // And the settings say it so in this build.
    Harness h;
    h.play("wait 0.6");
    EXPECT_NE(h.show("seedText").find(platform::seedRequest(7)), std::string::npos)
        << h.show("seedText");
}

TEST(BrowserHome, TheSettingsAndTheTitleSayHowLastingTheBrowsersStorageIs) {
    struct Case {
        platform::BrowserStorage said;
        const char* settingsHas;  // nullptr: no line
        bool titleWarns;
    };
    const Case cases[] = {
        {{}, nullptr, false},
        {{.known = true, .lasting = true, .persisted = true}, "for good", false},
        {{.known = true, .lasting = true, .persisted = false}, "may clear your lives", false},
        {{.known = true, .lasting = false, .persisted = false}, "will not be kept here", true},
    };
    for (const Case& c : cases) {
        StorageSaid said(c.said);
        Harness h;
        h.play("wait 0.6\npress showSettings\nwait 0.4");
        auto* line = h.game->engine.root()->FindIncludingInactive("storageText");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->activeInHierarchy(), c.settingsHas != nullptr);
        if (c.settingsHas) {
            EXPECT_NE(h.show("storageText").find(c.settingsHas), std::string::npos)
                << h.show("storageText");
        }
        // Said again when the browser answers later (asked with the first life kept).
        if (c.said.known && !c.said.persisted) {
            platform::BrowserStorage granted = c.said;
            granted.persisted = true;
            platform::setBrowserStorage(granted);
            h.play("press settingsPanel Back\nwait 0.4\npress showSettings\nwait 0.4");
            EXPECT_NE(h.show("storageText").find(c.said.lasting ? "for good" : "will not be kept"),
                      std::string::npos)
                << h.show("storageText");
        }
        const std::string title = h.show("saveProblemText");
        EXPECT_EQ(title.find("will not keep your lives here") != std::string::npos, c.titleWarns)
            << title;
    }
}

}  // namespace
