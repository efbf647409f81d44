// The game run as a program on save folders it cannot write to: what the title says, whether
// the life can be continued, and the exit code of a run whose life was not saved.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Database.h"
#include "support/GameRun.h"
#include "support/Harness.h"
#include "support/RefusedSaves.h"

namespace {

namespace fs = std::filesystem;

// A healthy saved life on day 2.
void saveALife(const fs::path& dataDir) {
    // The harness is local, so its game is gone before a test changes the permissions or starts
    // the program on the same folder; a game still holding the folder would make the second one
    // read-only.
    HarnessOptions o;
    o.dataDir = dataDir;
    Harness h(std::move(o));
    h.newGame();
    h.nextDay();
}

// Ends in a newline, so that a test can append its next command directly.
constexpr const char* kNewGame =
    "press newGameButtonClick\nwait 0.6\ntype nameInputField Ana\n"
    "type lastNameInputField Okafor\npress startButton\nwait 0.2\nwait 0.7\n";

class SaveFileRun : public ::testing::Test {
protected:
    // Runs after a skipped or failed test too. Deleting entries needs write permission on their
    // folder, so the owner gets it back after lock(); the error_code overload keeps a failure here
    // from throwing.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(data.path, fs::perms::owner_all, ec);
    }
    // Mode 0555: files can still be listed and opened, but none can be created, renamed or deleted
    // in the folder. A save already there keeps its own mode.
    void lock() {
        fs::permissions(data.path, fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    }
    // The temporary stream closes at the end of its statement, so the whole script is on disk
    // before the program starts. Each call overwrites the previous script.
    GameRun script(const std::string& text) {
        std::ofstream(io.path / "script.txt") << text;
        GameRun r = runGame(
            {"--data-dir", data.path.string(), "--script", (io.path / "script.txt").string()}, "",
            io, true);
        // GTEST_SKIP returns only from the function it stands in, so the helper leaves a mark and
        // each test checks it before its expectations.
        if (r.code == kCannotRunAsOther) skip = true;
        return r;
    }
    TempDir data, io;
    bool skip = false;
};

TEST_F(SaveFileRun, AHealthySaveInAFolderThatCannotBeWrittenCanBeContinued) {
    saveALife(data.path);
    const fs::path file = platform::Database::fileIn(data.path);
    const std::string before = readAll(file);
    lock();
    GameRun r = script(
        "wait 0.6\nshow saveProblemText\nshow continueGameButton\n"
        "press continueGameButton\nwait 0.6\nwait 0.7\nshow dayText\npopup\n");
    if (skip) GTEST_SKIP() << "cannot run the game as another user here";
    EXPECT_NE(r.output.find("can be continued, but it cannot be saved there"), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("could not be read"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Continue | shown | interactable"), std::string::npos) << r.output;
    // The life was saved on day 2 and the script presses no day button: continuing itself brings
    // day 3, whose save then fails.
    EXPECT_NE(r.output.find("Day:3"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("header: Not saved"), std::string::npos) << r.output;
    EXPECT_NE(r.code, 0) << r.output;
    EXPECT_EQ(readAll(file), before);
}

TEST_F(SaveFileRun, AnEmptyFolderThatCannotBeWrittenSaysSo) {
    lock();
    GameRun r = script(std::string("wait 0.6\nshow saveProblemText\nshow continueGameButton\n") +
                       kNewGame + "popup\n");
    if (skip) GTEST_SKIP() << "cannot run the game as another user here";
    EXPECT_NE(r.output.find("Your life cannot be saved: the folder"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("cannot be written"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("could not be read"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Continue | shown | not interactable"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("header: Not saved"), std::string::npos) << r.output;
    EXPECT_NE(r.code, 0) << r.output;
    // The script lies in the other temporary folder, so even one leftover file here would come
    // from the game.
    EXPECT_TRUE(fs::is_empty(data.path));
}

// Whatever the front end, a run that ends with its life unsaved does not exit with 0.
TEST_F(SaveFileRun, ARunWhoseLifeWasNotSavedExitsWithAnError) {
    saveALife(data.path);
    refuseSaves(data.path);
    // Opened to everyone, so that the refusal comes from refuseSaves and not from the permissions,
    // which would give another message.
    fs::permissions(data.path, fs::perms::all);
    fs::permissions(platform::Database::fileIn(data.path), fs::perms::all);
    GameRun scripted = script("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7\n");
    if (skip) GTEST_SKIP() << "cannot run the game as another user here";
    EXPECT_NE(scripted.code, 0) << scripted.output;
    EXPECT_NE(scripted.output.find("disk is full"), std::string::npos) << scripted.output;

    GameRun typed =
        runGame({"--data-dir", data.path.string(), "--text"}, "continueGameButton\nexit\n", io,
                true);
    EXPECT_NE(typed.code, 0) << typed.output;
    EXPECT_NE(typed.output.find("disk is full"), std::string::npos) << typed.output;

    // The folder still refuses saves, so the exit code follows the unsaved life and not the state
    // of the folder.
    GameRun fine = script("wait 0.6\n");  // nothing played, nothing to lose
    EXPECT_EQ(fine.code, 0) << fine.output;
}

}  // namespace
