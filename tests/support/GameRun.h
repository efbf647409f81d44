// The game run as a program, the way a player's shell runs it: `input` on standard input, what
// it says on standard output and error read back, and its exit code. With `asOtherUser`, a
// root test runs it as an ordinary user (nobody), for whom folder permissions hold; where that
// cannot be done the run ends with kCannotRunAsOther.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/Harness.h"

inline constexpr int kCannotRunAsOther = 77;

struct GameRun {
    int code = -1;
    std::string output;
};

inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline GameRun runGame(const std::vector<std::string>& args, const std::string& input,
                       const TempDir& io, bool asOtherUser = false) {
    namespace fs = std::filesystem;
    const fs::path in = io.path / "input.txt";
    const fs::path out = io.path / "output.txt";
    std::ofstream(in) << input;
    if (asOtherUser) fs::permissions(io.path, fs::perms::all);
    std::vector<std::string> argv = {CAMPUS_BINARY, "--seed", "5"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (asOtherUser) {
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                _exit(kCannotRunAsOther);
            if (::access(CAMPUS_BINARY, X_OK) != 0 ||
                ::access(CAMPUS_SOURCE_CONTENT_DIR, R_OK) != 0)
                _exit(kCannotRunAsOther);
        }
        const int inFd = ::open(in.c_str(), O_RDONLY);
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (inFd < 0 || outFd < 0) _exit(kCannotRunAsOther);
        ::dup2(inFd, 0);
        ::dup2(outFd, 1);
        ::dup2(outFd, 2);
        ::execv(CAMPUS_BINARY, raw.data());
        _exit(kCannotRunAsOther);
    }
    GameRun r;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        r.code = WEXITSTATUS(status);
    r.output = readAll(out);
    return r;
}
