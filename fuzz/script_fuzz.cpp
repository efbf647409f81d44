// clang-format off
// Build from the repo root (or configure with -DCAMPUS_FUZZ=ON, see the README):
// clang++ -std=c++20 -O1 -fsanitize=fuzzer,address,undefined -Isrc -DCAMPUS_VERSION='"fuzz"' -DCAMPUS_SOURCE_CONTENT_DIR="\"$PWD/content\"" fuzz/script_fuzz.cpp $(find src -name '*.cpp' -not -path 'src/app/*' -not -path 'src/platform/sdl/*') -lsqlite3 -o script_fuzz
// clang-format on
// The two text front ends reading any bytes, on one real game: the bytes up to the first
// NUL are a script for the script driver, the bytes after it what a player types at the
// terminal. Whatever the lines, nothing crashes, the hours stay within a day and a line
// that fails says so. A script's waits share a budget of virtual time per input, so an
// input costs time in proportion to its length, not to the numbers written in it.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "LongInputs.h"
#include "platform/text/ScriptDriver.h"
#include "platform/text/TextFrontEnd.h"
#include "scenes/Game.h"
#include "scenes/GameHooks.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

constexpr double kWaitBudget = 120;  // virtual seconds of "wait" per input

// Throws away what it is given: the front ends' output is not the point here.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// "wait N" past the budget becomes a wait of what is left; every other line is untouched.
std::string withinBudget(std::string_view line, double& left) {
    size_t b = line.find_first_not_of(" \t\r");
    if (b == std::string_view::npos || line.substr(b, 5) != "wait ") return std::string(line);
    std::string number(line.substr(b + 5));
    char* end = nullptr;
    double seconds = std::strtod(number.c_str(), &end);
    if (!(seconds >= 0) || seconds <= left) {
        if (seconds > 0) left -= seconds;
        return std::string(line);
    }
    std::string capped = "wait " + std::to_string(left);
    left = 0;
    return capped;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    preferLongInputs(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view script = input.substr(0, split);
    const std::string_view typed =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    GameOptions o;
    o.contentDir = CAMPUS_SOURCE_CONTENT_DIR;
    o.seeded = true;
    o.seed = 1;
    std::string error;
    auto game = Game::create(std::move(o), error);
    Check(game != nullptr);
    game->engine.openURL = [](const std::string&) { return false; };
    game->start();
    GameHooks hooks(*game);
    NullBuffer sink;
    std::ostream out(&sink);
    std::ostringstream err;

    platform::ScriptDriver driver(game->engine, hooks, out, err);
    double left = kWaitBudget;
    int lineNumber = 0;
    for (size_t at = 0; at <= script.size() && !game->engine.quitRequested();) {
        size_t end = script.find('\n', at);
        if (end == std::string_view::npos) end = script.size();
        const std::string line = withinBudget(script.substr(at, end - at), left);
        // (This build has no window: "screenshot" fails with a message and writes nothing.)
        const size_t before = err.str().size();
        if (!driver.runLine(line, ++lineNumber)) Check(err.str().size() > before);
        Check(game->player.hoursLeft >= 0 && game->player.hoursLeft <= 24);
        at = end + 1;
    }
    if (game->engine.quitRequested()) return 0;

    std::istringstream in{std::string(typed)};
    platform::TextFrontEnd terminal(game->engine, hooks, in, out);
    terminal.run();
    Check(game->player.hoursLeft >= 0 && game->player.hoursLeft <= 24);
    return 0;
}
