// Ctrl-C in the terminal, on the real program: the life is saved and the game leaves as
// `exit` does, with a clean exit code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "platform/Database.h"
#include "support/GameRun.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

TEST(InterruptRun, CtrlCInTheTerminalSavesTheDayAndLeaves) {
    TempDir data, io;
    const fs::path out = io.path / "output.txt";
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ::dup2(input[0], 0);
        ::dup2(outFd, 1);
        ::dup2(outFd, 2);
        ::close(input[1]);
        ::execl(CAMPUS_BINARY, CAMPUS_BINARY, "--text", "--seed", "5", "--data-dir",
                data.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(input[0]);
    const std::string typed =
        "New game\n1 Ana\n2 Okafor\nStart my life\nCollege\nStudy harder\nOK\nBack\n";
    ASSERT_EQ(::write(input[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    // Wait until the last input is answered: the study is in the life log.
    bool answered = false;
    for (int i = 0; i < 600 && !answered; ++i) {  // up to 30 s on a slow machine
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string said = readAll(out);
        answered = said.find("I decided to study hard today") != std::string::npos &&
                   said.rfind("> ") == said.size() - 2 &&
                   said.find("Back on the main screen", said.find("Intelligence : +5")) !=
                       std::string::npos;
    }
    ASSERT_TRUE(answered) << readAll(out);
    const fs::path file = platform::Database::fileIn(data.path);
    const std::string before = readAll(file);
    ASSERT_EQ(::kill(pid, SIGINT), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(input[1]);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal, unsaved:\n" << readAll(out);
    EXPECT_EQ(WEXITSTATUS(status), 0) << readAll(out);
    EXPECT_NE(readAll(file), before) << "the study of the day was saved on leaving";
}

}  // namespace
