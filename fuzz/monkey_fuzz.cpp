// clang-format off
// Build from the repo root (or configure with -DCAMPUS_FUZZ=ON, see the README):
// clang++ -std=c++20 -O1 -fsanitize=fuzzer,address,undefined -Isrc -Itests -DCAMPUS_VERSION='"fuzz"' -DCAMPUS_SOURCE_CONTENT_DIR="\"$PWD/content\"" fuzz/monkey_fuzz.cpp $(find src -name '*.cpp' -not -path 'src/app/*' -not -path 'src/platform/sdl/*') -lsqlite3 -o monkey_fuzz
// It asks libFuzzer for long inputs itself (-max_len=2048 -len_control=0 unless given); the
// seed corpus in fuzz/corpus/monkey holds inputs that reach the main screen's activities.
// clang-format on
// A monkey at the screen: the first byte seeds the game, then each byte is one action of the
// random player the soak uses (tests/support/RandomPlayer.h): below 160 a press of one of
// the buttons a finger can reach, below 192 typing odd text into a field, above that a
// wait. Whatever it does, the game must not crash, every bounded value stays in bounds, and
// the log on screen is the log in the record once a day has finished. The waits of one
// input share a budget of virtual time, so an input costs time in proportion to its length.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LongInputs.h"
#include "day/events.h"
#include "support/RandomPlayer.h"

namespace {

constexpr double kVirtualSecondsPerInput = 120;

std::unique_ptr<Game> newGame(uint64_t seed) {
    GameOptions o;
    o.contentDir = CAMPUS_SOURCE_CONTENT_DIR;
    o.seeded = true;
    o.seed = seed;
    std::string error;
    auto g = Game::create(std::move(o), error);
    if (!g) std::abort();
    g->engine.openURL = [](const std::string&) { return false; };
    g->start();
    return g;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    preferLongInputs(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto game = newGame(size > 0 ? data[0] : 0);
    platform::Engine& engine = game->engine;
    soak::RandomPlayer monkey(*game);
    for (size_t i = 1; i < size && !engine.quitRequested(); ++i) {
        const uint8_t b = data[i];
        const uint8_t next = i + 1 < size ? data[i + 1] : 0;
        using Kind = soak::RandomPlayer::Kind;
        if (b < 160) {
            monkey.act(Kind::Press, b, 0);
        } else if (b < 192) {
            monkey.act(Kind::Type, b, next);
        } else if (monkey.seconds < kVirtualSecondsPerInput) {
            monkey.act(Kind::Wait, 0, static_cast<uint32_t>(b - 192) * 4);  // up to 5 s
        }
        std::string why;
        if (!monkey.inBounds(why)) std::abort();
    }
    // Let every step finish: the screen then shows exactly the stored log.
    for (int i = 0; i < 120 && !engine.quitRequested(); ++i) engine.frame(1.0f / 60);
    if (events* day = game->dayCycle(); day && !engine.quitRequested()) {
        day->DisplayLoggedText();
        std::string stored;
        for (const auto& e : game->player.actionLog) stored += e;
        if (day->descriptionText->text() != stored) std::abort();
    }
    return 0;
}
