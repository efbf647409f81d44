// New lives begun over and over and killed at random moments: whenever it dies, the next
// start finds each life once, the saved one or a kept one, never both (the old life is kept
// in the hall in the new life's first save, and until then stays the saved one), and every
// life that was kept or saved is still there.
//
// CAMPUS_NEWLIFE_KILLS sets the number of kills (40 by default); CAMPUS_KILL_SEED repeats a
// run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <thread>

#include "life/lifeHall.h"
#include "platform/Database.h"
#include "support/EnvInt.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

// The child: continue the saved life (or begin one), then a day and a new life, again and
// again, saying once it is ready. It only ends by being killed.
[[noreturn]] void beginLivesUntilKilled(const fs::path& dataDir, int fd, uint64_t seed) {
    try {
        HarnessOptions o;
        o.dataDir = dataDir;
        o.seed = seed;
        Harness h(std::move(o));
        const std::string begin =
            "press newGameButtonClick\nwait 0.6\ntype nameInputField Ana\n"
            "type lastNameInputField Okafor\npress startButton\nwait 0.2\nwait 0.7\n"
            "press lifeStoryPanel Back";
        h.run("wait 0.6");
        if (h.show("continueGameButton").find("| interactable") != std::string::npos)
            h.run("press continueGameButton\nwait 0.6\nwait 0.7");
        else
            h.run(begin);
        const char ready = 1;
        if (::write(fd, &ready, 1) != 1) _exit(3);
        for (;;) {
            h.run("press daybutton\nwait 0.7");
            h.run("press New life\npress confirmNewLife\nwait 0.6\n" + begin);
        }
    } catch (...) {
    }
    _exit(5);
}

TEST(NewLifeKill, EachLifeIsSavedOrKeptNeverBothNeverNeither) {
    const int runs = envInt("CAMPUS_NEWLIFE_KILLS", 40);
    const auto seed = static_cast<uint32_t>(
        envInt("CAMPUS_KILL_SEED", static_cast<int>(std::random_device{}() & 0x7fffffff)));
    RecordProperty("seed", static_cast<int>(seed));
    std::mt19937 rng(seed);
    TempDir dir;
    const fs::path file = platform::Database::fileIn(dir.path);
    using Clock = std::chrono::steady_clock;
    constexpr auto kAfterReady = std::chrono::microseconds(60'000);
    constexpr auto kReadyTimeout = std::chrono::seconds(120);
    std::set<std::string> seen;  // every identity found saved or kept after a kill
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run) + ", seed " + std::to_string(seed));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const auto started = Clock::now();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            beginLivesUntilKilled(dir.path, fds[1], seed + static_cast<uint64_t>(run));
        }
        ::close(fds[1]);
        char ready = 0;
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        while (::read(fds[0], &ready, 1) != 1 && Clock::now() - started < kReadyTimeout)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ASSERT_EQ(ready, 1) << "the game was not ready within two minutes";
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int>(0, static_cast<int>(kAfterReady.count()))(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        ::close(fds[0]);

        platform::GameStorage storage(file);
        ASSERT_TRUE(storage.problem().empty()) << storage.problem();
        const auto saved = lifeHall::savedEntry(storage);
        ASSERT_TRUE(saved) << "no life is saved";
        std::vector<platform::KeptFigures> kept;
        std::string error;
        ASSERT_TRUE(storage.readLifeFigures(kept, error)) << error;
        std::set<std::string> now;
        for (const auto& k : kept) {
            ASSERT_FALSE(k.lifeId.empty());
            EXPECT_TRUE(now.insert(k.lifeId).second) << "a life kept twice: " << k.lifeId;
        }
        ASSERT_FALSE(saved->id.empty());
        EXPECT_FALSE(now.count(saved->id)) << "the saved life is kept as well: " << saved->id;
        now.insert(saved->id);
        for (const auto& id : seen) EXPECT_TRUE(now.count(id)) << "a life was lost: " << id;
        seen = std::move(now);
    }
    RecordProperty("lives", static_cast<int>(seen.size()));
    EXPECT_GT(seen.size(), 3u) << "the kills left too little time to begin lives";
}

}  // namespace
