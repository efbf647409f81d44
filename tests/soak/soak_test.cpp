// The soak: a seeded random player plays whole lives on the real game, pressing whatever each
// screen offers, typing odd text and waiting, and after every action the values the rules
// bound are in bounds. Quitting saves; the life then goes on from its save, as a player who
// comes back would. Run under the sanitizer build, a crash or any sanitizer report fails it.
//
// CI plays the short form. CAMPUS_SOAK=long plays 100 lives of 2,000 actions;
// CAMPUS_SOAK_LIVES, CAMPUS_SOAK_ACTIONS and CAMPUS_SOAK_SEED set any other size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "support/Harness.h"
#include "support/RandomPlayer.h"

namespace {

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return (*end == '\0' && n > 0) ? n : fallback;
}

}  // namespace

TEST(Soak, ARandomPlayerKeepsEveryValueInBounds) {
    const bool longForm =
        std::string(std::getenv("CAMPUS_SOAK") ? std::getenv("CAMPUS_SOAK") : "") == "long";
    const long lives = envNumber("CAMPUS_SOAK_LIVES", longForm ? 100 : 4);
    const long actions = envNumber("CAMPUS_SOAK_ACTIONS", longForm ? 2000 : 500);
    const long seed = envNumber("CAMPUS_SOAK_SEED", 1);

    size_t presses = 0, typings = 0, waits = 0, reopenings = 0, mainScreenActions = 0;
    std::set<std::string> pressed;
    double seconds = 0;
    for (long life = 0; life < lives; ++life) {
        SCOPED_TRACE("life " + std::to_string(life) + " of seed " + std::to_string(seed));
        std::mt19937_64 random(static_cast<uint64_t>(seed) * 1000003u +
                               static_cast<uint64_t>(life));
        TempDir dir;
        auto game = soak::openGame(dir.path, random());
        auto monkey = std::make_unique<soak::RandomPlayer>(*game);
        auto tally = [&] {
            presses += monkey->presses;
            typings += monkey->typings;
            waits += monkey->waits;
            seconds += monkey->seconds;
            pressed.insert(monkey->pressed.begin(), monkey->pressed.end());
        };
        for (long a = 0; a < actions; ++a) {
            const uint64_t r = random();
            const uint64_t roll = r % 20;
            const auto kind = roll < 13   ? soak::RandomPlayer::Kind::Press
                              : roll < 16 ? soak::RandomPlayer::Kind::Type
                                          : soak::RandomPlayer::Kind::Wait;
            monkey->act(kind, static_cast<uint32_t>(r >> 8), static_cast<uint32_t>(r >> 40) % 256);
            if (game->engine.sceneName() == Game::kMainScene) ++mainScreenActions;
            std::string why;
            ASSERT_TRUE(monkey->inBounds(why)) << "after action " << a << ": " << why;
            if (game->engine.quitRequested()) {
                if (game->engine.onApplicationQuit) game->engine.onApplicationQuit();
                tally();
                monkey.reset();
                game.reset();
                game = soak::openGame(dir.path, random());
                monkey = std::make_unique<soak::RandomPlayer>(*game);
                ++reopenings;
            }
        }
        tally();
    }
    const size_t total = presses + typings + waits;
    EXPECT_EQ(total, static_cast<size_t>(lives * actions));
    // Pressing at random must get past the title: most actions should land on the main screen.
    EXPECT_GT(mainScreenActions, total / 2);
    std::printf(
        "soak: %ld lives of %ld actions (seed %ld): %zu presses, %zu typings, %zu waits, "
        "%zu reopenings after quitting, %zu actions on the main screen, %.1f virtual "
        "hours waited, %zu different buttons pressed\n",
        lives, actions, seed, presses, typings, waits, reopenings, mainScreenActions,
        seconds / 3600, pressed.size());
    std::string names;
    for (const auto& n : pressed) names += " " + n;
    std::printf("soak: pressed%s\n", names.c_str());
}
