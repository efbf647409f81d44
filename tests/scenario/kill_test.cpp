// The game killed at random moments while it plays day after day: whenever it dies, the next
// start finds a readable file holding the last whole day it finished or the one after it (the
// save done, the report not yet), every day exactly once, and continues from there.
//
// Most kills land at a moment drawn from a fixed span after the game reports it is ready (the
// life continued or begun), the rest at a moment drawn from a fixed span after it was started,
// while it starts and loads. No wait grows with the life, so the test's cost grows with its
// runs alone: a life is begun anew every kLifeRuns kills, so no start-up grows past what a
// life of that many kills costs to continue.
//
// CAMPUS_KILL_RUNS sets the number of kills (200 by default, what CI runs; the long form is
// CAMPUS_KILL_RUNS=5000); CAMPUS_KILL_SEED repeats a run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "platform/Database.h"
#include "state/savedLife.h"
#include "support/EnvInt.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

void report(int fd, int day) {
    // One write of a few bytes to a pipe arrives whole.
    const int32_t value = day;
    if (::write(fd, &value, sizeof value) != sizeof value) _exit(3);
}

// The child: continue the saved life (or start one), then press day after day, reporting each
// day once its finish (and so its save) is done. It only ends by being killed.
[[noreturn]] void playUntilKilled(const fs::path& dataDir, int fd, uint64_t seed) {
    try {
        HarnessOptions o;
        o.dataDir = dataDir;
        o.seed = seed;
        Harness h(std::move(o));
        h.run("wait 0.6");
        if (h.show("continueGameButton").find("| interactable") != std::string::npos) {
            h.run("press continueGameButton\nwait 0.6\nwait 0.7");
        } else {
            h.run(
                "press newGameButtonClick\nwait 0.6\ntype nameInputField Ana\n"
                "type lastNameInputField Okafor\npress startButton\nwait 0.2\nwait 0.7");
        }
        report(fd, h.record().dayCount);
        for (;;) {
            h.run("press daybutton\nwait 0.7");
            if (h.game->lifeUnsaved()) _exit(4);
            report(fd, h.record().dayCount);
        }
    } catch (...) {
    }
    _exit(5);
}

// Every day's heading once, in order, and nothing else claiming to be one.
std::string headingProblem(const player& p) {
    int expected = 1;
    for (const auto& e : p.actionLog) {
        const auto at = e.find("<b>Day: ");
        if (at == std::string::npos) continue;
        const int day = std::atoi(std::string(e.substr(at + 8)).c_str());
        if (day != expected)
            return "heading " + std::to_string(day) + " where " + std::to_string(expected) +
                   " belongs";
        ++expected;
    }
    if (expected - 1 != p.dayCount)
        return std::to_string(expected - 1) + " headings for day " + std::to_string(p.dayCount);
    return {};
}

TEST(KillTest, ALifeKilledAtRandomMomentsLosesAtMostTheDayInProgress) {
    const int runs = envInt("CAMPUS_KILL_RUNS", 200);
    const auto seed = static_cast<uint32_t>(
        envInt("CAMPUS_KILL_SEED", static_cast<int>(std::random_device{}() & 0x7fffffff)));
    RecordProperty("seed", static_cast<int>(seed));
    std::mt19937 rng(seed);
    TempDir dir;
    const fs::path file = platform::Database::fileIn(dir.path);

    using Clock = std::chrono::steady_clock;
    // The spans the kill moments are drawn from: after the ready report, and (one run in five)
    // after the start, which a start-up takes longer than here.
    constexpr auto kAfterReady = std::chrono::microseconds(25'000);
    constexpr auto kAfterStart = std::chrono::microseconds(15'000);
    // A child not ready by then is stuck, not slow.
    constexpr auto kReadyTimeout = std::chrono::seconds(120);
    constexpr int kLifeRuns = 250;
    int stored = 0;       // the day the file held after the last kill
    int earlierDays = 0;  // the days of the lives before this one
    int killedMidway = 0;
    int killedStarting = 0;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run) + ", seed " + std::to_string(seed));
        if (run > 0 && run % kLifeRuns == 0) {
            for (const auto& e : fs::directory_iterator(dir.path)) fs::remove_all(e.path());
            earlierDays += stored;
            stored = 0;
        }
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const auto started = Clock::now();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            playUntilKilled(dir.path, fds[1], seed + static_cast<uint64_t>(run));
        }
        ::close(fds[1]);
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        int reported = -1;
        bool ended = false;  // the child closed its end: it ended by itself
        auto drain = [&] {
            int32_t v = 0;
            ssize_t n;
            while ((n = ::read(fds[0], &v, sizeof v)) == sizeof v) reported = v;
            if (n == 0) ended = true;
        };
        // Some kills land while the game starts and loads, most while it plays.
        const bool whileStarting = std::uniform_int_distribution<int>(0, 4)(rng) == 0;
        Clock::time_point killAt;
        if (whileStarting) {
            killAt = started + std::chrono::microseconds(std::uniform_int_distribution<int>(
                                   0, static_cast<int>(kAfterStart.count()))(rng));
        } else {
            while (reported < 0 && !ended && Clock::now() - started < kReadyTimeout) {
                drain();
                if (reported < 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            killAt = Clock::now() + std::chrono::microseconds(std::uniform_int_distribution<int>(
                                        0, static_cast<int>(kAfterReady.count()))(rng));
        }
        while (Clock::now() < killAt) {
            drain();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const bool wasReady = reported >= 0;
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the child ended by itself with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        fcntl(fds[0], F_SETFL, 0);
        drain();
        ::close(fds[0]);
        ASSERT_TRUE(whileStarting || wasReady) << "the game was not ready within two minutes";
        if (!wasReady) ++killedStarting;

        platform::GameStorage storage(file);
        ASSERT_TRUE(storage.problem().empty()) << storage.problem();
        player p;
        const savedLife::Read got = savedLife::read(storage, p, true);
        if (got.status == platform::LoadResult::Status::Missing) {
            ASSERT_EQ(stored, 0) << "a saved life was lost";
            continue;
        }
        ASSERT_EQ(got.status, platform::LoadResult::Status::Ok) << got.error;
        ASSERT_FALSE(got.fellBack);
        const int whole = std::max(reported, stored);
        ASSERT_TRUE(p.dayCount == whole || p.dayCount == whole + 1)
            << "stored day " << p.dayCount << ", last whole day " << whole;
        ASSERT_EQ(p.firstDay, p.dayCount);
        const std::string problem = headingProblem(p);
        ASSERT_TRUE(problem.empty()) << problem;
        if (p.dayCount == whole + 1) ++killedMidway;
        stored = p.dayCount;
    }
    RecordProperty("days", earlierDays + stored);
    RecordProperty("killedAfterASaveBeforeItsReport", killedMidway);
    RecordProperty("killedBeforeReady", killedStarting);
    EXPECT_GT(earlierDays + stored, runs / 4) << "the kills left too little time to play";
}

}  // namespace
