// What the player sees of the one-game rule: a second game on the same save folder says the
// life is open elsewhere, may look at it, and never writes it.
#include <gtest/gtest.h>

#include "platform/Database.h"
#include "platform/GameStorage.h"
#include "support/FaultyDisk.h"
#include "support/Harness.h"

namespace {

TEST(OneGame, ASecondGameSaysTheLifeIsOpenElsewhereAndNeverWritesIt) {
    TempDir dir;
    Harness first = onDisk(dir);
    first.newGame("Ana", "Okafor");
    first.nextDay();
    const std::string firstLife = headings(first.record());

    Harness second = onDisk(dir);
    EXPECT_TRUE(continueOffered(second));  // to look at
    EXPECT_NE(second.show("saveProblemText").find("open in another game"), std::string::npos)
        << second.show("saveProblemText");
    // No new life can start there to be lost or mixed with the first one's.
    EXPECT_EQ(second.show("newGameButtonClick").find("| interactable"), std::string::npos);
    // Looking at the life: its days are pressed, and none is saved over the first game's.
    second.play("press continueGameButton\nwait 0.1\nwait 0.6\nwait 0.7");
    EXPECT_EQ(second.record().name, "Ana");
    EXPECT_NE(second.output("popup").find("open in another game"), std::string::npos);
    second.play("press closePopUp\nwait 0.1");
    second.nextDay();

    first.nextDay();
    first.game.reset();
    second.game.reset();
    Harness again = onDisk(dir);
    ASSERT_TRUE(continueOffered(again));
    EXPECT_EQ(again.show("saveProblemText"), "");
    again.play("press continueGameButton\nwait 0.1\nwait 0.6\nwait 0.7");
    EXPECT_EQ(again.record().name, "Ana");
    EXPECT_EQ(headings(again.record()), firstLife + "3,4,");
}

// Looking is no failed save: the second game says once that its life is read-only, never
// marks it "Not saved", and quitting leaves without asking to quit without saving.
TEST(OneGame, TheSecondGameSaysItsLifeIsReadOnlyAndNothingFailed) {
    TempDir dir;
    Harness first = onDisk(dir);
    first.newGame("Ana", "Okafor");
    first.nextDay();
    Harness second = onDisk(dir);
    ASSERT_TRUE(continueOffered(second));
    second.play("press continueGameButton\nwait 0.1\nwait 0.6\nwait 0.7");
    const std::string popup = second.output("popup");
    EXPECT_NE(popup.find("header: Read-only"), std::string::npos) << popup;
    EXPECT_EQ(popup.find("Not saved"), std::string::npos) << popup;
    EXPECT_EQ(popup.find("disk space"), std::string::npos) << popup;
    second.play("press closePopUp\nwait 0.1");
    second.nextDay();
    const std::string later = second.output("popup");  // said once
    EXPECT_TRUE(later.find("pop-up: hidden") != std::string::npos ||
                later.find("Read-only") == std::string::npos)
        << later;
    auto* marker = second.game->engine.root()->FindIncludingInactive("saveMarker");
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->activeInHierarchy());
    EXPECT_FALSE(second.game->lifeUnsaved());

    second.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    EXPECT_TRUE(second.game->engine.quitRequested());
    EXPECT_FALSE(second.game->lifeUnsaved());
    EXPECT_FALSE(first.game->engine.quitRequested());
}

TEST(OneGame, TheSecondGameCanQuitFromTheTitle) {
    TempDir dir;
    Harness first = onDisk(dir);
    Harness second = onDisk(dir);
    second.play("wait 0.6\npress Quit");
    EXPECT_TRUE(second.game->engine.quitRequested());
    EXPECT_FALSE(first.game->engine.quitRequested());
}

// A disk that cannot be read at the start is said as such; New game waits, and Try again
// finds the life once the disk is back.
TEST(OneGame, ADiskThatCannotBeReadAtTheStartIsNoDamagedSave) {
    TempDir dir;
    {
        Harness first = onDisk(dir);
        first.newGame();
    }
    FaultyDisk disk;
    disk.set(FaultyDisk::Fault::Full);
    Harness h = onDisk(dir);
    EXPECT_FALSE(continueOffered(h));
    const std::string said = h.show("saveProblemText");
    EXPECT_NE(said.find("the disk is full or unreadable"), std::string::npos) << said;
    EXPECT_EQ(said.find("could not be read"), std::string::npos) << said;
    EXPECT_EQ(h.show("newGameButtonClick").find("| interactable"), std::string::npos);
    h.play("press retry\nwait 0.6");
    EXPECT_FALSE(continueOffered(h));

    disk.set(FaultyDisk::Fault::None);
    h.play("press retry\nwait 0.6");
    EXPECT_TRUE(continueOffered(h));
    EXPECT_EQ(h.show("saveProblemText"), "");
    h.play("press continueGameButton\nwait 0.1\nwait 0.6\nwait 0.7");
    EXPECT_EQ(headings(h.record()), "1,2,");
}

}  // namespace

namespace {

// The save file deleted while the game runs: the next day says so and puts the whole life
// back, and what Quit then says is true.
TEST(OneGame, ASaveFileDeletedWhileRunningIsWrittenAnewAndSaidSo) {
    TempDir dir;
    std::string life;
    {
        Harness h = onDisk(dir);
        h.newGame();
        h.nextDay();
        const auto file = platform::Database::fileIn(dir.path);
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(std::filesystem::path(file.string() + suffix));
        h.nextDay();
        const std::string popup = h.output("popup");
        EXPECT_NE(popup.find("written anew"), std::string::npos) << popup;
        EXPECT_FALSE(h.game->lifeUnsaved());
        h.play("press closePopUp\nwait 0.1");
        h.nextDay();
        life = headings(h.record());
        h.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
        EXPECT_FALSE(h.game->lifeUnsaved());
    }
    Harness again = onDisk(dir);
    ASSERT_TRUE(continueOffered(again));
    again.play("press continueGameButton\nwait 0.1\nwait 0.6\nwait 0.7");
    EXPECT_EQ(headings(again.record()), life + "5,");
}

}  // namespace
