// The window's cold start under Xvfb: the real program started afresh, timed from exec to
// its first frame on screen (its own "window: first frame" line). The goal is a median of
// 120 ms or less. Skipped (the benchmark reports an error) where Xvfb is not installed.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Child {
    pid_t pid = -1;
    int out = -1;  // the child's standard error (and output), read end
};

Child spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            int extraFd = -1) {
    int pipes[2];
    if (pipe(pipes) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipes[1], STDERR_FILENO);
        dup2(pipes[1], STDOUT_FILENO);
        if (extraFd >= 0) dup2(extraFd, 3);
        close(pipes[0]);
        for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipes[1]);
    return {pid, pipes[0]};
}

// Reads from fd until a line holds `needle`; false at the end of the output.
bool readUntil(int fd, const char* needle, std::string& seen) {
    char buf[4096];
    for (;;) {
        if (seen.find(needle) != std::string::npos) return true;
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        seen.append(buf, static_cast<size_t>(n));
    }
}

class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        child_ =
            spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "720x1280x24", "-nolisten", "tcp"},
                  {}, fds[1]);
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~Xvfb() {
        if (child_.pid > 0) {
            kill(child_.pid, SIGTERM);
            waitpid(child_.pid, nullptr, 0);
        }
        if (child_.out >= 0) close(child_.out);
    }
    const std::string& display() const { return display_; }

private:
    Child child_;
    std::string display_;
};

void WindowColdStart(benchmark::State& state) {
    static Xvfb xvfb;
    if (xvfb.display().empty()) {
        state.SkipWithError("Xvfb is not available (scripts/deps.sh --tests installs it)");
        return;
    }
    const std::string data = "/tmp/campus-days-bench-" + std::to_string(getpid());
    double ownMs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        Child game = spawn({CAMPUS_BINARY, "--no-save", "--verbose", "--data-dir", data},
                           {"DISPLAY=" + xvfb.display()});
        std::string seen;
        bool ok =
            readUntil(game.out, "first frame after", seen) && readUntil(game.out, " ms", seen);
        auto t1 = std::chrono::steady_clock::now();
        kill(game.pid, SIGTERM);
        waitpid(game.pid, nullptr, 0);
        close(game.out);
        if (!ok) {
            state.SkipWithError(("no first frame: " + seen).c_str());
            return;
        }
        size_t at = seen.find("first frame after ");
        ownMs += std::atof(seen.c_str() + at + std::strlen("first frame after "));
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (seen.find("software renderer") == std::string::npos)
            state.SetLabel("not the software renderer");
    }
    state.counters["in_window_ms"] = benchmark::Counter(ownMs, benchmark::Counter::kAvgIterations);
}

}  // namespace

// From exec to the first frame; the window's own count (from opening SDL) beside it.
BENCHMARK(WindowColdStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
