// The game run as a program beside another game that holds its save folder: the second one
// looks at the life, says it is read-only, and ends with a clean exit code, since nothing it
// was allowed to do failed.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Database.h"
#include "support/GameRun.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

// The second game continues, presses a day and quits, in the terminal and from a script.
TEST(OneGameRun, TheSecondGameSaysItsLifeIsReadOnlyAndExitsCleanly) {
    TempDir data, io;
    Harness first = onDisk(data);  // runs throughout, holding the folder
    first.newGame("Ana", "Okafor");
    first.nextDay();
    const fs::path file = platform::Database::fileIn(data.path);
    const std::string before = readAll(file);

    struct Case {
        const char* frontEnd;
        std::vector<std::string> args;
        std::string input;
    };
    const fs::path script = io.path / "script.txt";
    std::ofstream(script) << "wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7\npopup\n"
                             "press closePopUp\nwait 0.1\npress daybutton\nwait 0.7\n"
                             "press quitButton\npress onQuitYesButtonClicked\nwait 0.5\n";
    const Case cases[] = {
        {"terminal",
         {"--data-dir", data.path.string(), "--text"},
         "Continue\nOK\nNext day\nQuit\nYes, quit\n"},
        {"script", {"--data-dir", data.path.string(), "--script", script.string()}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frontEnd);
        const GameRun r = runGame(c.args, c.input, io);
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_NE(r.output.find("Read-only"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("nothing you do will be saved."), std::string::npos) << r.output;
        for (const char* wrong :
             {"Not saved", "Free some disk space", "could not be saved", "without its life saved"})
            EXPECT_EQ(r.output.find(wrong), std::string::npos) << wrong << "\n" << r.output;
        EXPECT_EQ(readAll(file), before);
    }
    EXPECT_FALSE(first.game->engine.quitRequested());
}

}  // namespace
